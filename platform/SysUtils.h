// The platform's run-time library: the bell, the orderly end of the run, number formatting, sine
// and cosine, and the rounding of reals to integers.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

// The system's default sound.
void Beep();

// Ends the run from wherever it is called: static objects are destroyed and the process exits
// with code 0. Never returns.
[[noreturn]] void Halt();

struct TFormatSettings {
  char DecimalSeparator = '.';
};
// Taken from the user's locale at start-up.
extern TFormatSettings FormatSettings;
// The settings of the user's locale (its LC_NUMERIC), read afresh from the environment; the
// process's global locale is left alone.
TFormatSettings UserFormatSettings();

// 15 significant digits, no trailing zeros, fixed notation for 1e-4 <= |v| < 1e15 and
// scientific otherwise ("1E15", "1.5E-7"); "INF", "-INF", "NAN".
std::string FloatToStr(long double value);

// The sine and cosine of an angle in radians, in extended precision to the last bits also near
// the multiples of pi, where the result is tiny, on every system alike.
long double Sin(long double radians);
long double Cos(long double radians);

// Halves to even; the caller makes sure the result fits. std::rint rounds exactly as
// std::nearbyint does in the default mode, but without saving and restoring the floating-point
// environment, which makes nearbyint forty times slower (every pen move rounds four times).
inline std::int64_t Round(long double v) {
  return static_cast<std::int64_t>(std::rint(v));
}
inline std::int64_t Trunc(long double v) {
  return static_cast<std::int64_t>(std::trunc(v));
}
