// Key to pixels: the real figuren under Xvfb, a key press injected into the X server through
// XTest, and the time until a second client can read the selected figure's changed pixels back
// from the server. The small circle, selected as the loop begins, goes right and back by turns;
// each stroke is timed until the server shows the circle where the program's classes put it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "BenchApplication.h"
#include "FigurenOnX.h"
#include "Samples.h"

namespace {
// The small circle at home and moved right, with its highlighted outline.
constexpr TRect CircleArea{40, 40, 170, 160};
constexpr int WarmUpStrokes = 20;
constexpr auto StrokeTimeout = std::chrono::seconds(1);

double Milliseconds(TClock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}
}  // namespace

int main(int argc, char** argv) {
  const int strokes = argc > 1 ? std::atoi(argv[1]) : 1000;
  const std::vector<TColor> scene = ExpectedPixels(SceneArea);
  const std::vector<TColor> home = ExpectedPixels(CircleArea);
  BenchApplication().SmallCircle->MoveBy(10, 0);
  const std::vector<TColor> moved = ExpectedPixels(CircleArea);

  TFigurenOnX x;
  if (!x.Ready()) {
    std::fputs("key_to_pixels: Xvfb or openbox did not start\n", stderr);
    return 1;
  }
  x.Start();
  if (!x.AwaitPixels(SceneArea, scene, std::chrono::seconds(10))) {
    std::fprintf(stderr, "key_to_pixels: figuren did not show its scene\n%s",
                 x.ErrorOutput().c_str());
    return 1;
  }
  // Pauses between strokes, so that each finds the program idle at some other point of its loop.
  std::mt19937 random(8);
  std::uniform_int_distribution<int> pause(1000, 4000);
  TSamples samples;
  for (int i = 0; i < WarmUpStrokes + strokes; ++i) {
    const bool right = i % 2 == 0;
    const TClock::time_point struck = TClock::now();
    x.StrikeKey(right ? "Right" : "Left");
    const auto seen = x.AwaitPixels(CircleArea, right ? moved : home, StrokeTimeout);
    if (!seen) {
      std::fprintf(stderr, "key_to_pixels: stroke %d never showed on the server\n", i);
      return 1;
    }
    if (i >= WarmUpStrokes) samples.Add(Milliseconds(*seen - struck));
    std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
  }
  PrintSamples("key_to_pixels", samples, "ms", "key strokes");

  // What one look at the server costs: the resolution of the figure above.
  TSamples reads;
  for (int i = 0; i < 200; ++i) {
    const TClock::time_point start = TClock::now();
    x.Shows(CircleArea, home);
    reads.Add(Milliseconds(TClock::now() - start));
  }
  PrintSamples("  one read of the circle", reads, "ms", "reads");
  return 0;
}
