// The pens' extended reals where the machine has them: the x87's 80-bit format (a 64-bit
// mantissa) that long double is on x86-64 Linux and with mingw-w64 on Windows alike.
// platform/web/ExtendedReal.h is the same format in software, for the browser.
#pragma once

#include <cmath>
#include <cstdint>

using TExtended = long double;

constexpr TExtended ExtendedPi = 0xc.90fdaa22168c235p-2L;

inline bool IsNaN(TExtended v) {
  return std::isnan(v);
}
// Halves to even; the caller makes sure the result fits. std::rint rounds exactly as
// std::nearbyint does in the default mode, but without saving and restoring the floating-point
// environment, which makes nearbyint forty times slower (every pen move rounds four times).
inline std::int64_t RoundToInteger(TExtended v) {
  return static_cast<std::int64_t>(std::rint(v));
}
inline std::int64_t TruncToInteger(TExtended v) {
  return static_cast<std::int64_t>(std::trunc(v));
}
inline TExtended Magnitude(TExtended v) {
  return std::fabs(v);
}
