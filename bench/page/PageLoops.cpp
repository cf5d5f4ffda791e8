// The loops whose speed the page is measured by beside the machine: a pen moved and turned with
// the pen up, short lines and circles drawn by a pen, on the headless backend. Built natively and
// for the browser (run under Node), so that tools/web --bench shows both side by side; prints
// each loop's median over the runs in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "kit/mMalorix.h"
#include "platform/headless/HeadlessBackend.h"

namespace {
constexpr int Runs = 7;

double MedianMilliseconds(const std::function<void()>& loop) {
  std::vector<double> times;
  for (int run = 0; run < Runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    loop();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[Runs / 2];
}
}  // namespace

int main() {
  UseBackend(std::make_unique<THeadlessBackend>(TSize{1024, 768}));
  TOwned<Bildschirm> screen = Bildschirm::Create();
  TOwned<Stift> pen = Stift::Create();
  const double moves = MedianMilliseconds([&] {
    pen->PenUp();
    for (int i = 0; i < 200000; ++i) {
      pen->Forward(3.7);
      pen->TurnBy(1.3);
    }
  });
  const double lines = MedianMilliseconds([&] {
    for (int i = 0; i < 20000; ++i) {
      const double x = 20 + (i * 37) % 980, y = 20 + (i * 53) % 720;
      pen->PenUp();
      pen->MoveTo(x, y);
      pen->PenDown();
      pen->MoveTo(x + 10, y + i % 13 - 6);
    }
    pen->PenUp();
  });
  const double circles = MedianMilliseconds([&] {
    for (int i = 0; i < 2000; ++i) {
      pen->MoveTo(60 + (i * 37) % 900, 60 + (i * 53) % 640);
      pen->DrawCircle(5 + i % 50);
    }
  });
  std::printf("200000 Forward + TurnBy, pen up: %.1f ms\n", moves);
  std::printf("20000 short lines: %.1f ms\n", lines);
  std::printf("2000 circles: %.1f ms\n", circles);
  return 0;
}
