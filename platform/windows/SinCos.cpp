// Sine and cosine on Windows. mingw-w64's extended-precision functions are the x87's, which
// reduce the angle with a pi of 66 bits: near the multiples of pi, where the result is tiny, it
// comes out wrong after a few bits. Here the angle is reduced first, to within a quarter turn, by
// a pi/2 of four parts (the first three products exact, and so each subtraction but the last),
// and only what is left goes to the x87.
#include <cmath>
#include <cstdint>

#include "platform/SysUtils.h"

namespace {
constexpr long double TwoOverPi = 0x1.45F306DC9C882A54p-1L;
// pi/2 in four parts, the first three of 33 bits each.
constexpr long double Quarter[] = {0x1.921FB544p+0L, 0x1.0B4611A6p-34L, 0x1.3198A2E0p-69L,
                                   0x1.B839A252049C1114p-104L};
// Beyond this many quarter turns the products would no longer be exact.
constexpr long double MostQuarters = 0x1p30L;

// The sine of the angle shifted by a number of quarter turns (1 for the cosine).
long double ShiftedSine(long double radians, std::int64_t quarters) {
  const long double k = std::rint(radians * TwoOverPi);
  if (!(std::fabs(k) <= MostQuarters)) return quarters == 0 ? std::sin(radians) : std::cos(radians);
  long double rest = radians;
  for (const long double part : Quarter) rest -= k * part;
  switch ((static_cast<std::int64_t>(k) + quarters) & 3) {
    case 0:
      return std::sin(rest);
    case 1:
      return std::cos(rest);
    case 2:
      return -std::sin(rest);
    default:
      return -std::cos(rest);
  }
}
}  // namespace

long double Sin(long double radians) {
  return ShiftedSine(radians, 0);
}
long double Cos(long double radians) {
  return ShiftedSine(radians, 1);
}
