// Key to pixels: a program under Xvfb, a key press injected into the X server through XTest, and
// the time until a second client can read the selected figure's changed pixels back from the
// server. The small circle, selected as the loop begins, goes right and back by turns; each
// stroke is timed until the server shows the circle where the program's classes put it, and a
// read that shows neither the old picture nor the new one is a half-finished move (the circle
// erased, not yet redrawn). figuren, figuren without its watchdog (the thread that looks after a
// program which stops calling the kit) and the peers side by side, in interleaved blocks of
// strokes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "BenchApplication.h"
#include "FigurenOnX.h"
#include "Samples.h"
#include "ServerPixels.h"

namespace {
// The small circle at home and moved right, with its highlighted outline.
constexpr TRect CircleArea{40, 40, 170, 160};
constexpr int WarmUpStrokes = 20;
constexpr int Blocks = 10;
constexpr auto StrokeTimeout = std::chrono::seconds(1);

double Milliseconds(TClock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

struct TResult {
  TSamples Times;
  int HalfFinished = 0;
};
}  // namespace

int main(int argc, char** argv) {
  const int strokes = argc > 1 ? std::atoi(argv[1]) : 2500;
  const std::vector<TColor> scene = ExpectedPixels(SceneArea);
  const std::vector<TColor> home = ExpectedPixels(CircleArea);
  BenchApplication().SmallCircle->MoveBy(10, 0);
  const std::vector<TColor> moved = ExpectedPixels(CircleArea);

  std::vector<TProgram> programs = ProgramsToCompare();
  programs.insert(programs.begin() + 1,
                  {"figuren without the watchdog", FIGUREN_PATH, {{"MALORIX_WATCHDOG", "0"}}});
  TFigurenOnX x;
  if (!x.Ready()) {
    std::fputs("key_to_pixels: Xvfb or openbox did not start\n", stderr);
    return 1;
  }
  // Pauses between strokes, so that each finds the program idle at some other point of its loop.
  std::mt19937 random(8);
  std::uniform_int_distribution<int> pause(1000, 4000);
  std::vector<TResult> results(programs.size());
  for (int block = 0; block < Blocks; ++block) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      x.Start(programs[p].Path, programs[p].Environment);
      if (!x.AwaitPixels(SceneArea, scene, std::chrono::seconds(10))) {
        std::fprintf(stderr, "key_to_pixels: %s did not show its scene\n%s",
                     programs[p].Name.c_str(), x.ErrorOutput().c_str());
        return 1;
      }
      const int count = strokes / Blocks;
      for (int i = 0; i < WarmUpStrokes + count; ++i) {
        const bool right = i % 2 == 0;
        const std::vector<TColor>& before = right ? home : moved;
        const std::vector<TColor>& after = right ? moved : home;
        const TClock::time_point struck = TClock::now();
        x.StrikeKey(right ? "Right" : "Left");
        bool halfFinished = false;
        std::optional<TClock::time_point> seen;
        while (!seen && TClock::now() - struck < StrokeTimeout) {
          const std::vector<TColor> shown = ServerPixels(x.Connection(), x.Window(), CircleArea);
          if (shown == after)
            seen = TClock::now();
          else if (shown != before && !shown.empty())
            halfFinished = true;
        }
        if (!seen) {
          std::fprintf(stderr, "key_to_pixels: %s: stroke %d never showed on the server\n",
                       programs[p].Name.c_str(), i);
          return 1;
        }
        if (i >= WarmUpStrokes) {
          results[p].Times.Add(Milliseconds(*seen - struck));
          results[p].HalfFinished += halfFinished;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
      }
      x.Stop();
    }
  }
  for (std::size_t p = 0; p < programs.size(); ++p) {
    PrintSamples(("key_to_pixels " + programs[p].Name).c_str(), results[p].Times, "ms",
                 "key strokes");
    std::printf("  half-finished moves seen   %d of %zu key strokes\n", results[p].HalfFinished,
                results[p].Times.Count());
  }

  // What one look at the server costs: the resolution of the figures above.
  x.Start();
  x.AwaitPixels(SceneArea, scene, std::chrono::seconds(10));
  TSamples reads;
  for (int i = 0; i < 200; ++i) {
    const TClock::time_point start = TClock::now();
    x.Shows(CircleArea, home);
    reads.Add(Milliseconds(TClock::now() - start));
  }
  PrintSamples("  one read of the circle", reads, "ms", "reads");
  return 0;
}
