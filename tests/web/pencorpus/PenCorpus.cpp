// The pen's arithmetic on a corpus of random steps: Forward, TurnBy and MoveTo with distances,
// turns and places of every size, the pen lifted, on the headless backend. Prints each position
// after a step as the bits of its two doubles, so that the page's build and the machine's can be
// compared bit for bit; then the extended format's operations on random and hostile operands
// (ties, zeros of both signs, infinities, NaNs, results beyond and below the doubles), each result
// as the two doubles whose sum it is exactly. Optional argument: the number of steps (100000).
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>

#include "kit/mMalorix.h"
#include "platform/headless/HeadlessBackend.h"

namespace {
// Emscripten's libc++ 14 has no std::bit_cast.
std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// A real of random size: mostly of a turtle's scale, now and then tiny, huge, whole or a half.
double RandomReal(std::mt19937_64& random, double scale) {
  const double unit = std::ldexp(static_cast<double>(random() >> 11), -53);
  switch (random() % 8) {
    case 0:
      return std::ldexp(unit, static_cast<int>(random() % 80) - 40) * scale;
    case 1:
      return std::round(unit * 2 * scale - scale);
    case 2:
      return std::round(unit * 4 * scale) / 2 - scale;
    default:
      return unit * 2 * scale - scale;
  }
}
}  // namespace

// Reals of 64 bits and the edges of the doubles: sums of two doubles, the second up to 70 bits
// below the first (a power of two now and then, which makes ties), and the special values.
TExtended RandomOperand(std::mt19937_64& random) {
  constexpr double Specials[] = {
      0.0,      -0.0, 1.0, HUGE_VAL, -HUGE_VAL, NAN, -NAN, 0x1p-1074, 0x1.fffffffffffffp+1023,
      0x1p-1022};
  if (random() % 16 == 0) return Specials[random() % std::size(Specials)];
  const double unit = std::ldexp(static_cast<double>(random() >> 11), -53);
  const double high = std::ldexp(unit + 0.5, static_cast<int>(random() % 2100) - 1075);
  const int below = static_cast<int>(random() % 71);
  const double low = random() % 4 == 0 ? std::ldexp(high, -below) * (random() % 2 ? 1 : -1)
                                       : std::ldexp(high * unit, -below);
  const TExtended sum = TExtended(high) + TExtended(low);
  return random() % 2 ? -sum : sum;
}

// v as the two doubles it is the exact sum of (the second 0 where v is no finite double's).
void PrintExtended(TExtended v) {
  const double high = static_cast<double>(v);
  const double low = std::isfinite(high) ? static_cast<double>(v - TExtended(high)) : 0;
  std::printf(" %016" PRIx64 ":%016" PRIx64, Bits(high), Bits(low));
}

void PrintOperations(long count) {
  std::mt19937_64 random(7);
  for (long i = 0; i < count; ++i) {
    const TExtended a = RandomOperand(random), b = RandomOperand(random);
    for (const TExtended v : {a, a + b, a - b, a * b, a / b}) PrintExtended(v);
    const bool fits = Magnitude(a) < TExtended(0x1p62);
    std::printf(" %d%d%d%d %" PRId64 " %" PRId64 "\n", a < b, a <= b, a == b, IsNaN(a),
                fits ? RoundToInteger(a) : 0, fits ? TruncToInteger(a) : 0);
  }
}

int main(int argc, char** argv) {
  const long steps = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
  UseBackend(std::make_unique<THeadlessBackend>(TSize{640, 480}));
  TOwned<Bildschirm> screen = Bildschirm::Create();
  TOwned<Stift> pen = Stift::Create();
  std::mt19937_64 random(20270103);
  for (long step = 0; step < steps; ++step) {
    switch (random() % 8) {
      case 0: {
        // In this order on every compiler.
        const double x = RandomReal(random, 1000);
        pen->MoveTo(x, RandomReal(random, 1000));
        break;
      }
      case 1:
      case 2:
        pen->TurnBy(random() % 4 ? RandomReal(random, 360) : 90.0 * static_cast<int>(random() % 9));
        break;
      case 3:
        pen->TurnBy(RandomReal(random, 1e7) + 1e7);
        break;
      default:
        pen->Forward(RandomReal(random, 500));
    }
    std::printf("%016" PRIx64 " %016" PRIx64 "\n", Bits(pen->XPosition()), Bits(pen->YPosition()));
  }
  PrintOperations(steps / 5);
  return 0;
}
