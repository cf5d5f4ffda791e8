// Sine and cosine in the extended format, the kit's own on every system, so that a pen reaches
// the same positions everywhere: each step is one of the format's rounded operations, which the
// x87 does in hardware and the browser's build in software (ExtendedReal.h). The angle is first
// reduced to within a quarter turn by a pi/2 of four parts (the first three products exact, and
// so each subtraction but the last), so that near the multiples of pi, where the result is tiny,
// it is exact to the last bits; what is left goes to the Taylor series, whose first omitted term
// lies below the last bit within a quarter turn.
#include <cmath>

#include "platform/SysUtils.h"

namespace {
constexpr TExtended TwoOverPi = 0x1.45F306DC9C882A54p-1L;
// pi/2 in four parts, the first three of 33 bits each.
constexpr TExtended Quarter[] = {0x1.921FB544p+0L, 0x1.0B4611A6p-34L, 0x1.3198A2E0p-69L,
                                 0x1.B839A252049C1114p-104L};
// Beyond this many quarter turns the products would no longer be exact.
constexpr TExtended MostQuarters = 0x1p30L;

// 1/3!, 1/5!, ... 1/19! and 1/2!, 1/4!, ... 1/18!, each rounded to the format.
constexpr TExtended SineTerms[] = {
    0xa.aaaaaaaaaaaaaabp-6L,  0x8.888888888888889p-10L, 0xd.00d00d00d00d00dp-16L,
    0xb.8ef1d2ab6399c7dp-22L, 0xd.7322b3faa271c7fp-29L, 0xb.092309d43684be5p-36L,
    0xd.73f9f399dc0f88fp-44L, 0xc.a963b81856a5359p-52L, 0x9.7a4da340a0ab926p-60L};
constexpr TExtended CosineTerms[] = {0x8p-4L,
                                     0xa.aaaaaaaaaaaaaabp-8L,
                                     0xb.60b60b60b60b60bp-13L,
                                     0xd.00d00d00d00d00dp-19L,
                                     0x9.3f27dbbc4fae397p-25L,
                                     0x8.f76c77fc6c4bdaap-32L,
                                     0xc.9cba54603e4e906p-40L,
                                     0xd.73f9f399dc0f88fp-48L,
                                     0xb.413c31dcbecbbdep-56L};

// The alternating sum of terms[i] * x^(2i) from the last term inwards.
TExtended Series(const TExtended (&terms)[9], TExtended square) {
  TExtended sum = terms[8];
  for (int i = 7; i >= 0; --i) sum = terms[i] - square * sum;
  return sum;
}

// Within a quarter turn.
TExtended NearSine(TExtended x) {
  return x - x * (x * x) * Series(SineTerms, x * x);
}
TExtended NearCosine(TExtended x) {
  return TExtended(1) - (x * x) * Series(CosineTerms, x * x);
}

// The sine of the angle shifted by a number of quarter turns (1 for the cosine).
TExtended ShiftedSine(TExtended radians, std::int64_t quarters) {
  const TExtended product = radians * TwoOverPi;
  // Infinity and NaN give NaN.
  if (IsNaN(product - product)) return radians - radians;
  // Farther off (beyond 1.7e9 radians) the C library's double sine: as near, but the systems'
  // libraries may differ in its last bit.
  if (!(Magnitude(product) <= MostQuarters)) {
    const double angle = static_cast<double>(radians);
    return quarters == 0 ? std::sin(angle) : std::cos(angle);
  }
  const std::int64_t k = RoundToInteger(product);
  TExtended rest = radians;
  for (const TExtended part : Quarter) rest -= TExtended(static_cast<double>(k)) * part;
  switch ((k + quarters) & 3) {
    case 0:
      return NearSine(rest);
    case 1:
      return NearCosine(rest);
    case 2:
      return -NearSine(rest);
    default:
      return -NearCosine(rest);
  }
}
}  // namespace

TExtended Sin(TExtended radians) {
  return ShiftedSine(radians, 0);
}
TExtended Cos(TExtended radians) {
  return ShiftedSine(radians, 1);
}
