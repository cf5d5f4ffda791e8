// The pen's arithmetic on a corpus of random steps: Forward, TurnBy and MoveTo with distances,
// turns and places of every size, the pen lifted, on the headless backend. Prints each position
// after a step as the bits of its two doubles, so that the page's build and the machine's can be
// compared bit for bit. Optional argument: the number of steps (100000).
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
  return 0;
}
