// The kit's random numbers: PCG32 (XSH RR, 64-bit state), written out so that a seed gives the
// same numbers on every backend and compiler, and bounded without bias by rejection.
#include "mMalorix.h"
#include "platform/KitCall.h"
#include "platform/SysUtils.h"

namespace {
constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
// The generator's stream; any odd increment gives a full period.
constexpr std::uint64_t Stream = 54;

struct TPcg32 {
  std::uint64_t State = 0;
  std::uint64_t Increment = 0;
  bool Seeded = false;
};
TPcg32 generator;

std::uint32_t Next() {
  const std::uint64_t old = generator.State;
  generator.State = old * Multiplier + generator.Increment;
  const auto shifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rotation = static_cast<std::uint32_t>(old >> 59);
  return (shifted >> rotation) | (shifted << ((32 - rotation) & 31));
}

void Seed(std::uint32_t seed) {
  generator.State = 0;
  generator.Increment = (Stream << 1) | 1;
  generator.Seeded = true;
  Next();
  generator.State += seed;
  Next();
}
}  // namespace

std::int32_t Random(std::int32_t n) {
  const TKitCall call;
  if (CurrentScreen) KeyBuffer->PumpMessages();
  if (!generator.Seeded) Seed(StartingRandomSeed());
  if (n < 1) return 0;
  const auto bound = static_cast<std::uint32_t>(n);
  // The numbers below 2^32 mod n would come up once more often than the others: drawn again.
  const std::uint32_t threshold = (0u - bound) % bound;
  while (true) {
    const std::uint32_t value = Next();
    if (value >= threshold) return static_cast<std::int32_t>(value % bound);
  }
}

void RandomSeed(std::uint32_t seed) {
  const TKitCall call;
  if (CurrentScreen) KeyBuffer->PumpMessages();
  Seed(seed);
}
