// Sine and cosine in the extended format, the kit's own on every system, so that a pen reaches
// the same positions everywhere. Near, the work is in pairs of doubles (about 106 bits), whose
// operations are the same on every machine and in WebAssembly, rounded once into the extended
// format at the end; only the angle's split into two doubles and that last rounding are the
// format's own (ExtendedReal.h), which the browser's build does in software. The angle is reduced
// to within a quarter turn by a pi/2 of five parts, the products with the quarter turns exact,
// so that near the multiples of pi, where the result is tiny, it is exact to the last bits; what
// is left goes to the Taylor series, whose first omitted term lies below the last bit.
#include <cmath>

#include "platform/SysUtils.h"

namespace {
// A double-double: the unevaluated sum High + Low, |Low| at most half an ulp of High.
struct TPair {
  double High, Low;
};

TPair TwoSum(double a, double b) {
  const double sum = a + b;
  const double b1 = sum - a;
  return {sum, (a - (sum - b1)) + (b - b1)};
}
TPair QuickTwoSum(double a, double b) {
  const double sum = a + b;
  return {sum, b - (sum - a)};
}
// a * b exactly, by Dekker's split (no fused multiply-add is assumed).
TPair TwoProduct(double a, double b) {
  constexpr double Splitter = 134217729.0;  // 2^27 + 1
  const double ca = Splitter * a, cb = Splitter * b;
  const double aHigh = ca - (ca - a), aLow = a - aHigh;
  const double bHigh = cb - (cb - b), bLow = b - bHigh;
  const double product = a * b;
  return {product, ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow};
}
TPair operator+(TPair a, TPair b) {
  const TPair sum = TwoSum(a.High, b.High);
  return QuickTwoSum(sum.High, sum.Low + (a.Low + b.Low));
}
TPair operator-(TPair a) {
  return {-a.High, -a.Low};
}
TPair operator*(TPair a, TPair b) {
  const TPair product = TwoProduct(a.High, b.High);
  return QuickTwoSum(product.High, product.Low + (a.High * b.Low + a.Low * b.High));
}
TPair operator*(TPair a, double b) {
  const TPair product = TwoProduct(a.High, b);
  return QuickTwoSum(product.High, product.Low + a.Low * b);
}

// pi/2 in five parts, the first four of 33 bits, so that their products with up to 2^20 quarter
// turns are exact doubles.
constexpr double Quarter[] = {0x1.921fb544p+0, 0x1.0b4611a6p-34, 0x1.3198a2ep-69, 0x1.b839a252p-104,
                              0x1.27044533e63a0p-142};
constexpr double MostNearQuarters = 0x1p20;

// 1/3!, 1/5!, 1/7! and 1/2!, 1/4!, 1/6! as pairs; the further terms as doubles, which is
// enough where they weigh less than 2^-20.
constexpr TPair SineLead[] = {{0x1.5555555555555p-3, 0x1.5555555555555p-57},
                              {0x1.1111111111111p-7, 0x1.1111111111111p-63},
                              {0x1.a01a01a01a01ap-13, 0x1.a01a01a01a01ap-73}};
constexpr double SineTail[] = {0x1.71de3a556c734p-19, 0x1.ae64567f544e4p-26, 0x1.6124613a86d09p-33,
                               0x1.ae7f3e733b81fp-41, 0x1.952c77030ad4ap-49, 0x1.2f49b46814157p-57};
constexpr TPair CosineLead[] = {{0x1p-1, 0},
                                {0x1.5555555555555p-5, 0x1.5555555555555p-59},
                                {0x1.6c16c16c16c17p-10, -0x1.f49f49f49f49fp-65}};
constexpr double CosineTail[] = {0x1.a01a01a01a01ap-16, 0x1.27e4fb7789f5cp-22,
                                 0x1.1eed8eff8d898p-29, 0x1.93974a8c07c9dp-37,
                                 0x1.ae7f3e733b81fp-45, 0x1.6827863b97d97p-53};

// The alternating series lead[0] - z lead[1] + z^2 lead[2] - z^3 tail[0] + ..., from the last
// term inwards.
TPair Series(const TPair (&lead)[3], const double (&tail)[6], TPair z) {
  double sum = tail[5];
  for (int i = 4; i >= 0; --i) sum = tail[i] - z.High * sum;
  TPair series = lead[2] + -(z * sum);
  series = lead[1] + -(z * series);
  return lead[0] + -(z * series);
}

// Within a quarter turn.
TPair NearSine(TPair x) {
  const TPair z = x * x;
  return x + -(x * z * Series(SineLead, SineTail, z));
}
TPair NearCosine(TPair x) {
  const TPair z = x * x;
  return TPair{1, 0} + -(z * Series(CosineLead, CosineTail, z));
}

// Farther off, in the extended format itself: pi/2 in four parts, the first three of 33 bits,
// exact products up to 2^30 quarter turns; beyond (1.7e9 radians) the C library's double sine,
// as near, but the systems' libraries may differ in its last bit.
constexpr TExtended FarQuarter[] = {0x1.921FB544p+0L, 0x1.0B4611A6p-34L, 0x1.3198A2E0p-69L,
                                    0x1.B839A252049C1114p-104L};
constexpr double MostFarQuarters = 0x1p30;

TExtended Extended(TPair v) {
  return TExtended(v.High) + TExtended(v.Low);
}

// The sine of the angle shifted by a number of quarter turns (1 for the cosine).
TExtended ShiftedSine(TExtended radians, std::int64_t quarters) {
  // The angle exactly as two doubles: its 64 bits are 53 and at most 11 more.
  const double high = static_cast<double>(radians);
  // Infinity and NaN give NaN.
  if (!std::isfinite(high)) return radians - radians;
  const double low = static_cast<double>(radians - TExtended(high));
  const double k = std::rint(high * 0x1.45f306dc9c883p-1);
  TPair rest;
  if (std::fabs(k) <= MostNearQuarters) {
    rest = TwoSum(high - k * Quarter[0], low);
    for (int i = 1; i < 5; ++i) rest = rest + TPair{-k * Quarter[i], 0};
  } else if (std::fabs(k) <= MostFarQuarters) {
    TExtended farRest = radians;
    for (const TExtended part : FarQuarter) farRest -= TExtended(k) * part;
    const double farHigh = static_cast<double>(farRest);
    rest = {farHigh, static_cast<double>(farRest - TExtended(farHigh))};
  } else {
    return quarters == 0 ? std::sin(high) : std::cos(high);
  }
  switch ((static_cast<std::int64_t>(k) + quarters) & 3) {
    case 0:
      return Extended(NearSine(rest));
    case 1:
      return Extended(NearCosine(rest));
    case 2:
      return Extended(-NearSine(rest));
    default:
      return Extended(-NearCosine(rest));
  }
}
}  // namespace

TExtended Sin(TExtended radians) {
  return ShiftedSine(radians, 0);
}
TExtended Cos(TExtended radians) {
  return ShiftedSine(radians, 1);
}
