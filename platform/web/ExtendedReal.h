// The pens' extended reals in the browser: the x87's 80-bit format (a 64-bit mantissa, every
// operation rounded to nearest, halves to even) in software. WebAssembly's long double is the
// 128-bit format, emulated many times more slowly and rounding elsewhere; with this the page's
// pens reach the machine's double positions bit for bit (platform/posix/ExtendedReal.h).
//
// The exponent is kept in 32 bits: the pens' values are sums and products of a few doubles and
// sines, far inside the format's range, so neither its overflow nor its subnormals are met.
#pragma once

#include <cmath>
#include <cstdint>

class TExtended {
  using TWide = unsigned __int128;

 public:
  constexpr TExtended() = default;
  // Exact.
  constexpr TExtended(double v) {
    const auto bits = __builtin_bit_cast(std::uint64_t, v);
    negative_ = bits >> 63;
    const int biased = static_cast<int>(bits >> 52) & 0x7FF;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) {
      kind_ = fraction ? TKind::NaN : TKind::Infinite;
      // A NaN keeps its payload, made quiet as the x87 loads it.
      mantissa_ = (std::uint64_t{1} << 63) | (fraction << 11) | (fraction ? 1ull << 62 : 0);
      return;
    }
    if (biased == 0 && fraction == 0) return;
    const std::uint64_t whole = biased ? fraction | (std::uint64_t{1} << 52) : fraction;
    const int shift = __builtin_clzll(whole);
    mantissa_ = whole << shift;
    exponent_ = (biased ? biased : 1) - 1075 - shift;
  }
  constexpr TExtended(int v) : TExtended(static_cast<double>(v)) {}
  // For the constants written as long double literals (the 128-bit format here): rounded to
  // 64 bits, halves to even, as the machine's compiler rounds them.
  constexpr TExtended(long double v) : TExtended(static_cast<double>(v)) {
    if (kind_ != TKind::Finite || mantissa_ == 0) return;
    const auto bits = __builtin_bit_cast(unsigned __int128, v);
    const TWide one = static_cast<TWide>(1) << 112;
    const TWide significand = (bits & (one - 1)) | one;
    mantissa_ = static_cast<std::uint64_t>(significand >> 49);
    exponent_ = static_cast<int>((bits >> 112) & 0x7FFF) - 16383 - 63;
    const TWide rest = significand & ((static_cast<TWide>(1) << 49) - 1);
    const TWide half = static_cast<TWide>(1) << 48;
    if (rest > half || (rest == half && (mantissa_ & 1))) {
      if (++mantissa_ == 0) {
        mantissa_ = std::uint64_t{1} << 63;
        ++exponent_;
      }
    }
  }

  explicit operator double() const;

  friend TExtended operator+(TExtended a, TExtended b) { return Sum(a, b, false); }
  friend TExtended operator-(TExtended a, TExtended b) { return Sum(a, b, true); }
  friend TExtended operator*(TExtended a, TExtended b);
  friend TExtended operator/(TExtended a, TExtended b);
  friend TExtended operator-(TExtended a) {
    a.negative_ = !a.negative_;
    return a;
  }
  TExtended& operator+=(TExtended b) { return *this = *this + b; }
  TExtended& operator-=(TExtended b) { return *this = *this - b; }

  // As the x87 compares: NaN is unordered, -0 equals +0.
  friend bool operator<(TExtended a, TExtended b) { return Ordered(a, b) && Less(a, b); }
  friend bool operator>(TExtended a, TExtended b) { return b < a; }
  friend bool operator<=(TExtended a, TExtended b) { return Ordered(a, b) && !Less(b, a); }
  friend bool operator>=(TExtended a, TExtended b) { return b <= a; }
  friend bool operator==(TExtended a, TExtended b) {
    return Ordered(a, b) && !Less(a, b) && !Less(b, a);
  }

  friend bool IsNaN(TExtended v) { return v.kind_ == TKind::NaN; }
  friend TExtended Magnitude(TExtended v) {
    v.negative_ = false;
    return v;
  }
  // Halves to even; towards zero. The caller makes sure the result fits.
  friend std::int64_t RoundToInteger(TExtended v) { return v.ToInteger(true); }
  friend std::int64_t TruncToInteger(TExtended v) { return v.ToInteger(false); }

 private:
  enum class TKind : std::uint8_t { Finite, Infinite, NaN };

  static bool Ordered(TExtended a, TExtended b) {
    return a.kind_ != TKind::NaN && b.kind_ != TKind::NaN;
  }
  static bool Less(TExtended a, TExtended b);
  static TExtended Sum(TExtended a, TExtended b, bool subtract);
  // NaN in, NaN out: the one with the larger mantissa, as the x87 chooses.
  static TExtended PropagatedNaN(TExtended a, TExtended b);
  // The x87's answer to an invalid operation.
  static TExtended Indefinite();
  // value * 2^exponent rounded to 64 bits; sticky: nonzero bits below value were dropped.
  static TExtended Rounded(bool negative, TWide value, int exponent, bool sticky);
  std::int64_t ToInteger(bool nearest) const;

  std::uint64_t mantissa_ = 0;  // its top bit set, unless the value is zero
  std::int32_t exponent_ = 0;   // value = mantissa_ * 2^exponent_
  bool negative_ = false;
  TKind kind_ = TKind::Finite;
};

constexpr TExtended ExtendedPi = 0xc.90fdaa22168c235p-2L;
