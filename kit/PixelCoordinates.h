// How the pens turn real positions into the canvas's 32-bit pixel coordinates.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/SysUtils.h"

namespace PixelCoordinates {

constexpr TExtended Lowest = std::numeric_limits<std::int32_t>::min();
constexpr TExtended Highest = std::numeric_limits<std::int32_t>::max();

// Positions beyond the 32-bit range are clamped to it, so far-off drawing stays far off and is
// clipped; NaN lies nowhere, so it goes far off as well, to the lowest coordinate.
inline TExtended Clamped(TExtended v) {
  if (IsNaN(v)) return Lowest;
  return std::clamp(v, Lowest, Highest);
}

// Lines and points: to the nearest, halves to even.
inline std::int32_t Rounded(TExtended v) {
  return static_cast<std::int32_t>(Round(Clamped(v)));
}

// Rectangles and circles: towards zero.
inline std::int32_t Truncated(TExtended v) {
  return static_cast<std::int32_t>(Trunc(Clamped(v)));
}

}  // namespace PixelCoordinates
