// The inner loops of every fill: a run of pixels of one row set to a colour, flipped by a mask
// (pmNotXor), or either through one row of an 8x8 pattern. They store 64 bytes a turn through
// 16-byte vectors of the compiler's own (every target has them: SSE2, NEON, wasm SIMD, or plain
// words where none), unaligned, so any run of any length and start is written whole; the few
// pixels left at the end are written one by one.
#pragma once

#include <cstdint>

#include "../Graphics.h"

namespace RowFill {

// Four pixels; may alias the surface's words and lie at any 4-byte boundary.
typedef TColor TQuad __attribute__((vector_size(16), aligned(4), may_alias));

inline TQuad Splat(TColor c) {
  return TQuad{c, c, c, c};
}

// The pixels row[0] to row[n - 1] become c.
inline void Set(TColor* row, std::int64_t n, TColor c) {
  const TQuad v = Splat(c);
  std::int64_t x = 0;
  for (; x + 16 <= n; x += 16) {
    TQuad* q = reinterpret_cast<TQuad*>(row + x);
    q[0] = v;
    q[1] = v;
    q[2] = v;
    q[3] = v;
  }
  for (; x + 4 <= n; x += 4) *reinterpret_cast<TQuad*>(row + x) = v;
  for (; x < n; ++x) row[x] = c;
}

// The pixels row[0] to row[n - 1] flipped where flip has a one.
inline void Flip(TColor* row, std::int64_t n, TColor flip) {
  const TQuad v = Splat(flip);
  std::int64_t x = 0;
  for (; x + 16 <= n; x += 16) {
    TQuad* q = reinterpret_cast<TQuad*>(row + x);
    q[0] ^= v;
    q[1] ^= v;
    q[2] ^= v;
    q[3] ^= v;
  }
  for (; x + 4 <= n; x += 4) *reinterpret_cast<TQuad*>(row + x) ^= v;
  for (; x < n; ++x) row[x] ^= flip;
}

// The pixels x0 <= x < x1 of the row whose bit (x mod 8) is set in the mask become c (copy) or
// are flipped by c (flip): one row of an 8x8 pattern that repeats from x = 0.
inline void Pattern(TColor* row, std::int64_t x0, std::int64_t x1, std::uint8_t mask, TColor c,
                    bool flip) {
  // The eight pixels from x0 on, as lanes: which are the pattern's, and the value they take.
  TColor lanes[8], values[8];
  for (int i = 0; i < 8; ++i) {
    const bool set = (mask >> ((x0 + i) & 7) & 1) != 0;
    lanes[i] = set ? ~TColor{0} : 0;
    values[i] = set ? c : 0;
  }
  const TQuad m0 = *reinterpret_cast<const TQuad*>(lanes);
  const TQuad m1 = *reinterpret_cast<const TQuad*>(lanes + 4);
  const TQuad v0 = *reinterpret_cast<const TQuad*>(values);
  const TQuad v1 = *reinterpret_cast<const TQuad*>(values + 4);
  TColor* p = row + x0;
  const std::int64_t n = x1 - x0;
  std::int64_t x = 0;
  if (flip) {
    for (; x + 8 <= n; x += 8) {
      TQuad* q = reinterpret_cast<TQuad*>(p + x);
      q[0] ^= v0;
      q[1] ^= v1;
    }
  } else {
    for (; x + 8 <= n; x += 8) {
      TQuad* q = reinterpret_cast<TQuad*>(p + x);
      q[0] = (q[0] & ~m0) | v0;
      q[1] = (q[1] & ~m1) | v1;
    }
  }
  for (; x < n; ++x)
    if (lanes[x & 7]) p[x] = flip ? p[x] ^ c : c;
}

}  // namespace RowFill
