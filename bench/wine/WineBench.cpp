// figuren.exe under Wine, watched from outside as a user would watch it: start to picture (from
// starting the process until the X server shows the scene, with Wine's server already running),
// and key to pixels (a key press injected through XTest until the selected small circle shows
// where the program's classes put it), and the message pump's cost. Beside the Linux figures of
// key_to_pixels and start_to_picture.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "Samples.h"
#include "tests/app/ExpectedScene.h"
#include "tests/app/KeyStroke.h"
#include "tests/wine/WineSession.h"

namespace {
using TClock = std::chrono::steady_clock;
constexpr const char* Caption = "Malorix Version 2.3.2";
// The small circle at home and moved right, with its highlighted outline.
constexpr TRect CircleArea{40, 40, 170, 160};
constexpr int WarmUpStrokes = 20;
constexpr auto Patience = std::chrono::seconds(20);

double Milliseconds(TClock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

std::vector<TColor> Part(const TPicture& picture, const TRect& rect) {
  std::vector<TColor> part;
  for (std::int32_t y = rect.Top; y < rect.Bottom; ++y)
    for (std::int32_t x = rect.Left; x < rect.Right; ++x) part.push_back(picture.At(x, y));
  return part;
}

TRect Moved(const TRect& rect, const TRect& client) {
  return {rect.Left + client.Left, rect.Top + client.Top, rect.Right + client.Left,
          rect.Bottom + client.Top};
}

// Looks as often as it can until the rectangle shows the pixels; when it first did.
std::optional<TClock::time_point> Await(TWineSession& wine, const TRect& rect,
                                        const std::vector<TColor>& expected,
                                        std::chrono::milliseconds timeout) {
  const auto deadline = TClock::now() + timeout;
  while (TClock::now() < deadline) {
    if (wine.Shown(rect).Pixels == expected) return TClock::now();
  }
  return std::nullopt;
}
}  // namespace

int main(int argc, char** argv) {
  const int strokes = argc > 1 ? std::atoi(argv[1]) : 300;
  const int starts = argc > 2 ? std::atoi(argv[2]) : 10;
  TExpectedScene expected;
  const TPicture scene = expected.Running().Picture();
  const std::vector<TColor> home = Part(scene, CircleArea);
  expected.SmallCircle->MoveBy(10, 0);
  const std::vector<TColor> moved = Part(expected.Picture(), CircleArea);

  TWineSession& wine = TWineSession::Get();
  if (!wine.Ready()) {
    std::fputs("wine_bench: Xvfb or wineserver did not start\n", stderr);
    return 1;
  }
  const TRect sceneArea{0, 0, scene.Width, scene.Height};
  TSamples startSamples;
  TRect client;
  std::unique_ptr<TChildProcess> figuren;
  // The first start brings up Wine's desktop too: not counted.
  for (int i = 0; i <= starts; ++i) {
    const TClock::time_point started = TClock::now();
    figuren = wine.Start(FIGUREN_EXE);
    const unsigned long window = wine.Probe().FindWindow(Caption, Patience);
    if (window == 0 ||
        !Eventually([&] { return !(client = wine.ClientOf(window)).IsEmpty(); }, Patience)) {
      std::fprintf(stderr, "wine_bench: figuren.exe showed no window\n");
      return 1;
    }
    const auto seen = Await(wine, Moved(sceneArea, client), scene.Pixels, Patience);
    if (!seen) {
      std::fprintf(stderr, "wine_bench: figuren.exe did not show its scene\n");
      return 1;
    }
    if (i > 0) startSamples.Add(Milliseconds(*seen - started));
    if (i == starts) break;
    wine.Run({"xdotool", "key", "Escape", "sleep", "0.3", "key", "Return"});
    figuren->Wait(Patience);
  }
  PrintSamples("start_to_picture (Wine)", startSamples, "ms", "starts");

  // Pauses between strokes, so that each finds the program idle at some other point of its loop.
  std::mt19937 random(8);
  std::uniform_int_distribution<int> pause(1000, 4000);
  TSamples samples;
  const TRect circle = Moved(CircleArea, client);
  for (int i = 0; i < WarmUpStrokes + strokes; ++i) {
    const bool right = i % 2 == 0;
    const TClock::time_point struck = TClock::now();
    StrikeKey(wine.Display(), right ? "Right" : "Left");
    const auto seen = Await(wine, circle, right ? moved : home, std::chrono::seconds(2));
    if (!seen) {
      std::fprintf(stderr, "wine_bench: stroke %d never showed on the server\n", i);
      return 1;
    }
    if (i >= WarmUpStrokes) samples.Add(Milliseconds(*seen - struck));
    std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
  }
  PrintSamples("key_to_pixels (Wine)", samples, "ms", "key strokes");

  // What one look at the server costs: the resolution of the figure above.
  TSamples reads;
  for (int i = 0; i < 200; ++i) {
    const TClock::time_point start = TClock::now();
    wine.Shown(circle);
    reads.Add(Milliseconds(TClock::now() - start));
  }
  PrintSamples("  one read of the circle", reads, "ms", "reads");
  wine.Run({"xdotool", "key", "Escape", "sleep", "0.3", "key", "Return"});

  // The pump's cost, in a Windows process of its own on the same desktop.
  auto pump = wine.Start(PUMP_COST_EXE);
  while (const auto line = pump->ReadLine(Patience)) std::printf("%s\n", line->c_str());
  return pump->Wait(Patience) == 0 ? 0 : 1;
}
