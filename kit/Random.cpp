// Random: whole numbers by chance for programs. A stand-in until the kit's own generator with its
// seeds arrives: a 32-bit linear congruential generator (x := 1664525 x + 1013904223 mod 2^32)
// from the fixed seed 1, the same numbers in every run on every backend. The high bits of the
// state choose the number, since the low ones of such a generator repeat quickly.
#include "mMalorix.h"

namespace {
std::uint32_t state = 1;
}  // namespace

std::int32_t Random(std::int32_t n) {
  if (n < 1) return 0;
  state = state * 1664525u + 1013904223u;
  return static_cast<std::int32_t>((std::uint64_t{state} * static_cast<std::uint32_t>(n)) >> 32);
}
