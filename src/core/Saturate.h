/// \file
/// Geometry sums formed wide and stored saturated: coordinates, row heights and bitmap
/// sizes come from hosts and may be anything an int holds, so no sum of two of them may
/// overflow, and a result too big for an int stays at the end of the int range.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Zarn {

constexpr int SaturateInt(std::int64_t V) { return static_cast<int>(std::clamp<std::int64_t>(V, INT_MIN, INT_MAX)); }

constexpr int SaturatedAdd(std::int64_t A, std::int64_t B) { return SaturateInt(A + B); }

} // namespace Zarn
