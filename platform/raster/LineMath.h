// Exact integer arithmetic for lines whose ends lie anywhere in 32 bits: a coordinate difference
// needs 33 bits, and products of two of them need more than 64.
#pragma once

#include <cstdint>

__extension__ typedef __int128 TLineWide;

// a / b rounded down and up; b != 0. Where both fit in 64 bits, as for every line on a screen,
// in 64 bits: the machine has no 128-bit division, and WebAssembly not even a 64-by-128 one.
inline TLineWide FloorDiv(TLineWide a, TLineWide b) {
  const auto a64 = static_cast<std::int64_t>(a), b64 = static_cast<std::int64_t>(b);
  if (a64 == a && b64 == b && b64 != -1) {
    const std::int64_t q = a64 / b64;
    return (a64 % b64 != 0 && (a64 < 0) != (b64 < 0)) ? q - 1 : q;
  }
  const TLineWide q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
inline TLineWide CeilDiv(TLineWide a, TLineWide b) {
  return -FloorDiv(-a, b);
}

// a * b exactly. Where both lie within 32 bits, as for every line on a screen, in 64 bits:
// WebAssembly has no 64-by-64 multiplication to 128 bits, and the C library's takes a call. The
// wide product stays out of line, so that it is computed only when needed.
[[gnu::noinline]] inline TLineWide WideProduct(std::int64_t a, std::int64_t b) {
  return TLineWide{a} * b;
}
inline TLineWide Product(std::int64_t a, std::int64_t b) {
  if (static_cast<std::int32_t>(a) == a && static_cast<std::int32_t>(b) == b) return a * b;
  return WideProduct(a, b);
}

// a mod b for a >= 0 and b > 0; in 64 bits where a fits, for the same reason as FloorDiv.
inline std::int64_t Remainder(TLineWide a, std::int64_t b) {
  const auto a64 = static_cast<std::int64_t>(a);
  return static_cast<std::int64_t>(a64 == a ? a64 % b : a % b);
}

// The closed range of whole numbers Lo..Hi; empty when Lo > Hi.
struct TLineRange {
  std::int64_t Lo, Hi;
  bool IsEmpty() const { return Lo > Hi; }
  TLineRange Intersect(const TLineRange& o) const {
    return {Lo > o.Lo ? Lo : o.Lo, Hi < o.Hi ? Hi : o.Hi};
  }
};

// A wide value clamped into the range, for bounds that may lie far outside 64 bits.
inline std::int64_t Clamp(TLineWide v, const TLineRange& range) {
  return v < range.Lo ? range.Lo : (v > range.Hi ? range.Hi : static_cast<std::int64_t>(v));
}
