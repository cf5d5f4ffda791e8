// How the pens turn real positions into the canvas's 32-bit pixel coordinates.
#pragma once

#include <algorithm>
#include <cmath>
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
// The same for a double, in doubles: the 32-bit bounds are doubles, so the clamp and the
// rounding give what they give in the extended format, without its software in the browser.
inline std::int32_t Rounded(double v) {
  if (std::isnan(v)) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::rint(std::clamp<double>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
}

// Rectangles and circles: towards zero.
inline std::int32_t Truncated(TExtended v) {
  return static_cast<std::int32_t>(Trunc(Clamped(v)));
}

}  // namespace PixelCoordinates
