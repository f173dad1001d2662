/// \file
/// The update lock's counting rule, shared by parts and lines.
#pragma once

namespace Zarn {

/// Taking the lock adds one; releasing takes one off while the count is positive. True
/// when the count moved, which is when the owner reports a change.
constexpr bool StepUpdateCount(int& Count, bool Take) {
    if (Take) {
        ++Count;
        return true;
    }
    if (Count <= 0) return false;
    --Count;
    return true;
}

} // namespace Zarn
