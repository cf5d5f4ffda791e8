// Exact integer arithmetic for lines whose ends lie anywhere in 32 bits: a coordinate difference
// needs 33 bits, and products of two of them need more than 64.
#pragma once

#include <cstdint>

__extension__ typedef __int128 TLineWide;

// a / b rounded down and up; b != 0.
inline TLineWide FloorDiv(TLineWide a, TLineWide b) {
  const TLineWide q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
inline TLineWide CeilDiv(TLineWide a, TLineWide b) {
  return -FloorDiv(-a, b);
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
