// The 80-bit extended format's operations in software (ExtendedReal.h): exact results rounded
// once to 64 bits, halves to even, with the x87's NaNs.
#include "ExtendedReal.h"

#include <utility>

namespace {
using TWide = unsigned __int128;

// Counts from bit 127 down. The value must not be zero, for which __builtin_clzll is undefined;
// Rounded returns before it gets here with one.
int LeadingZeros(TWide v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  return high ? __builtin_clzll(high) : 64 + __builtin_clzll(static_cast<std::uint64_t>(v));
}
}  // namespace

TExtended TExtended::Indefinite() {
  TExtended nan;
  nan.kind_ = TKind::NaN;
  nan.negative_ = true;
  // The top two bits: the leading bit that every nonzero mantissa has, and below it the bit that
  // makes a NaN quiet.
  nan.mantissa_ = std::uint64_t{3} << 62;
  return nan;
}

// At least one operand must be a NaN, since the first test hands back b unseen. With equal
// mantissas the positive one wins.
TExtended TExtended::PropagatedNaN(TExtended a, TExtended b) {
  if (a.kind_ != TKind::NaN) return b;
  if (b.kind_ != TKind::NaN) return a;
  if (a.mantissa_ != b.mantissa_) return a.mantissa_ > b.mantissa_ ? a : b;
  return a.negative_ ? b : a;
}

TExtended TExtended::Rounded(bool negative, TWide value, int exponent, bool sticky) {
  TExtended result;
  result.negative_ = negative;
  // A zero keeps the sign it was given, so a product such as -1 * 0 comes out as -0.
  if (value == 0) return result;
  // Moves the leading bit to bit 127, so the upper half is the mantissa and the lower half what
  // rounding decides on. The value 1 with exponent 0 shifts by 127 and ends as mantissa 2^63 with
  // exponent -63, which is 1 again.
  const int shift = LeadingZeros(value);
  value <<= shift;
  exponent -= shift;
  auto mantissa = static_cast<std::uint64_t>(value >> 64);
  const auto rest = static_cast<std::uint64_t>(value);
  constexpr std::uint64_t half = std::uint64_t{1} << 63;
  // The sticky bit matters only at an apparent tie: it shows that the value is really above the
  // half.
  if (rest > half || (rest == half && (sticky || (mantissa & 1)))) {
    // A mantissa of all ones wraps to 0; the true result, 2^64, is stored as 2^63 with the
    // exponent one higher.
    if (++mantissa == 0) {
      mantissa = half;
      ++exponent;
    }
  }
  result.mantissa_ = mantissa;
  result.exponent_ = exponent + 64;
  return result;
}

TExtended TExtended::Sum(TExtended a, TExtended b, bool subtract) {
  // A NaN comes out as it went in, also from a subtraction.
  if (a.kind_ == TKind::NaN || b.kind_ == TKind::NaN) return PropagatedNaN(a, b);
  // After the NaN test, so that a NaN keeps its sign; from here on a subtraction is a sum.
  if (subtract) b.negative_ = !b.negative_;
  if (a.kind_ == TKind::Infinite || b.kind_ == TKind::Infinite) {
    if (a.kind_ != TKind::Infinite) return b;
    if (b.kind_ != TKind::Infinite || a.negative_ == b.negative_) return a;
    return Indefinite();
  }
  // Zeros must leave before the exponents are compared: a zero's exponent is 0, while that of 1.0
  // is -63, so zero would pass for the larger.
  if (b.mantissa_ == 0) {
    // -0 + -0 is -0, every other sum of zeros +0.
    if (a.mantissa_ == 0) a.negative_ = a.negative_ && b.negative_;
    return a;
  }
  if (a.mantissa_ == 0) return b;
  // a the larger in magnitude.
  if (a.exponent_ < b.exponent_ || (a.exponent_ == b.exponent_ && a.mantissa_ < b.mantissa_)) {
    std::swap(a, b);
  }
  // 63 bits below the mantissas keep what the alignment shifts out; below them, a sticky bit.
  const TWide large = static_cast<TWide>(a.mantissa_) << 63;
  TWide small = static_cast<TWide>(b.mantissa_) << 63;
  const std::int64_t distance = static_cast<std::int64_t>(a.exponent_) - b.exponent_;
  // All of the smaller operand, which is below 2^127, would be shifted out; a lone lowest bit
  // still tells the rounding that something was there.
  if (distance >= 127) {
    small = 1;
  } else if (distance > 0) {
    // The low 63 bits are zero, so only a distance above 63 can lose anything. The loss is kept in
    // the lowest bit, hence no separate sticky flag for Rounded.
    const bool lost = (small & ((static_cast<TWide>(1) << distance) - 1)) != 0;
    small = (small >> distance) | lost;
  }
  const int exponent = a.exponent_ - 63;
  if (a.negative_ == b.negative_) return Rounded(a.negative_, large + small, exponent, false);
  // An exact cancellation is +0.
  if (large == small) return {};
  return Rounded(a.negative_, large - small, exponent, false);
}

TExtended operator*(TExtended a, TExtended b) {
  using TKind = TExtended::TKind;
  const bool negative = a.negative_ != b.negative_;
  if (a.kind_ == TKind::NaN || b.kind_ == TKind::NaN) return TExtended::PropagatedNaN(a, b);
  if (a.kind_ == TKind::Infinite || b.kind_ == TKind::Infinite) {
    if ((a.kind_ == TKind::Finite && a.mantissa_ == 0) ||
        (b.kind_ == TKind::Finite && b.mantissa_ == 0)) {
      return TExtended::Indefinite();
    }
    TExtended infinite = a.kind_ == TKind::Infinite ? a : b;
    infinite.negative_ = negative;
    return infinite;
  }
  // The product of two 64-bit mantissas fits 128 bits exactly, so the only rounding is the one in
  // Rounded. A zero operand gives value 0 there.
  return TExtended::Rounded(negative, static_cast<TWide>(a.mantissa_) * b.mantissa_,
                            a.exponent_ + b.exponent_, false);
}

TExtended operator/(TExtended a, TExtended b) {
  using TKind = TExtended::TKind;
  const bool negative = a.negative_ != b.negative_;
  if (a.kind_ == TKind::NaN || b.kind_ == TKind::NaN) return TExtended::PropagatedNaN(a, b);
  const bool aZero = a.kind_ == TKind::Finite && a.mantissa_ == 0;
  const bool bZero = b.kind_ == TKind::Finite && b.mantissa_ == 0;
  if ((a.kind_ == TKind::Infinite && b.kind_ == TKind::Infinite) || (aZero && bZero)) {
    return TExtended::Indefinite();
  }
  TExtended special;
  special.negative_ = negative;
  if (a.kind_ == TKind::Infinite || bZero) {
    special.kind_ = TKind::Infinite;
    special.mantissa_ = std::uint64_t{1} << 63;
    return special;
  }
  if (b.kind_ == TKind::Infinite || aZero) return special;
  // 64 or 65 bits of quotient, one more from the remainder, and whether anything is left.
  const TWide numerator = static_cast<TWide>(a.mantissa_) << 64;
  // The divisor's top bit is set, so the quotient stays below 2^65 and has room for one more bit.
  const TWide quotient = numerator / b.mantissa_;
  const TWide twice = (numerator - quotient * b.mantissa_) << 1;
  const bool nextBit = twice >= b.mantissa_;
  const TWide left = nextBit ? twice - b.mantissa_ : twice;
  // The 65 undoes the numerator's shift by 64 and the added bit: 1 / 1 gives a quotient of 2^64,
  // doubled to 2^65, times 2^-65.
  return TExtended::Rounded(negative, (quotient << 1) | nextBit, a.exponent_ - b.exponent_ - 65,
                            left != 0);
}

// Neither operand may be a NaN; the comparison operators test Ordered first.
bool TExtended::Less(TExtended a, TExtended b) {
  const bool aZero = a.kind_ == TKind::Finite && a.mantissa_ == 0;
  const bool bZero = b.kind_ == TKind::Finite && b.mantissa_ == 0;
  if (aZero && bZero) return false;
  if (aZero) return !b.negative_;
  if (bZero) return a.negative_;
  if (a.negative_ != b.negative_) return a.negative_;
  // Of two negatives the larger magnitude is the smaller number: -3 < -2 is decided as 2 < 3. The
  // signs are not looked at below.
  if (a.negative_) std::swap(a, b);
  // Both of one sign: the smaller magnitude first, infinity the largest.
  if (a.kind_ == TKind::Infinite || b.kind_ == TKind::Infinite) {
    return a.kind_ != TKind::Infinite && b.kind_ == TKind::Infinite;
  }
  // Set top bits make the exponent alone decide between different ones.
  if (a.exponent_ != b.exponent_) return a.exponent_ < b.exponent_;
  return a.mantissa_ < b.mantissa_;
}

TExtended::operator double() const {
  const double sign = negative_ ? -1.0 : 1.0;
  if (kind_ == TKind::Infinite) return sign * HUGE_VAL;
  if (kind_ == TKind::NaN) {
    // Shifting left drops the explicit leading bit, and the next 52 bits become the fraction, the
    // quiet bit at its top.
    const std::uint64_t bits =
        (std::uint64_t{negative_} << 63) | (std::uint64_t{0x7FF} << 52) | ((mantissa_ << 1) >> 12);
    return __builtin_bit_cast(double, bits);
  }
  if (mantissa_ == 0) return sign * 0.0;
  // The power of two of the leading bit: 0 for 1.0.
  const int top = exponent_ + 63;
  if (top >= -1022) {
    // Normal: 53 bits, the rest rounded off; a carry out of them moves the exponent up.
    std::uint64_t whole = mantissa_ >> 11;
    const std::uint64_t rest = mantissa_ & 0x7FF;
    if (rest > 0x400 || (rest == 0x400 && (whole & 1))) ++whole;
    int biased = top + 1023;
    if (whole >> 53) {
      whole >>= 1;
      ++biased;
    }
    if (biased >= 0x7FF) return sign * HUGE_VAL;
    const std::uint64_t bits = (std::uint64_t{negative_} << 63) |
                               (static_cast<std::uint64_t>(biased) << 52) |
                               (whole & ((std::uint64_t{1} << 52) - 1));
    return __builtin_bit_cast(double, bits);
  }
  // Subnormal: fewer bits, and ldexp then scales exactly.
  const int kept = 53 - (-1022 - top);
  if (kept <= 0) {
    // Below half the smallest subnormal, or at most at it: zero, or the smallest if above half.
    const bool aboveHalf = kept == 0 && mantissa_ > (std::uint64_t{1} << 63);
    return sign * (aboveHalf ? std::ldexp(1.0, -1074) : 0.0);
  }
  const int dropped = 64 - kept;
  std::uint64_t whole = mantissa_ >> dropped;
  const std::uint64_t rest = mantissa_ & ((std::uint64_t{1} << dropped) - 1);
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  if (rest > half || (rest == half && (whole & 1))) ++whole;
  // The exponent here always comes to -1074, and a carry to 2^52 gives the smallest normal number.
  return sign * std::ldexp(static_cast<double>(whole), exponent_ + dropped);
}

// The kind is not examined, so infinities and NaNs must be kept out by the caller.
std::int64_t TExtended::ToInteger(bool nearest) const {
  if (mantissa_ == 0) return 0;
  std::uint64_t whole;
  if (exponent_ >= 0) {
    whole = mantissa_ << exponent_;
  } else if (exponent_ <= -65) {
    // Less than 2^64 * 2^-65, that is below one half: zero in both modes.
    whole = 0;
  } else {
    // Fixed point with the integer part in the upper half and the fraction in the lower; no bit is
    // lost, as the shift is at most 64. To nearest, 2.5 has an even 2 and a tie and stays 2, while
    // 3.5 becomes 4.
    const TWide scaled = static_cast<TWide>(mantissa_) << 64 >> -exponent_;
    whole = static_cast<std::uint64_t>(scaled >> 64);
    const auto rest = static_cast<std::uint64_t>(scaled);
    constexpr std::uint64_t half = std::uint64_t{1} << 63;
    if (nearest && (rest > half || (rest == half && (whole & 1)))) ++whole;
  }
  // Rounding worked on the magnitude, so -2.5 gives -2 in both modes.
  return negative_ ? -static_cast<std::int64_t>(whole) : static_cast<std::int64_t>(whole);
}
