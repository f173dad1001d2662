/// \file
/// The stop of the control's event handlers for what the model throws.
#pragma once

#include <exception>

namespace Zarn {

/// Runs one handler; an index error from a model the host changed under the pointer or
/// the keys stops here rather than in Qt's event loop.
template <typename F>
void Guarded(F&& Handler) {
    try {
        Handler();
    } catch (const std::exception&) {
    }
}

} // namespace Zarn
