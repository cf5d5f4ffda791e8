// Key to pixels under Wine: figuren.exe beside its raw Win32 GDI peer, both on the same Xvfb and
// wineserver, in interleaved blocks of strokes (each block a fresh start of the program, the
// order turned round from block to block), repeated in runs to show the spread. A stroke is an
// XTest key press and release on a connection kept open; it is timed until a read of the small
// circle's area from the virtual desktop shows the circle where the program's classes put it.
// A read that shows neither the old picture nor the new one is a half-finished move. The reads'
// own cost, measured in every block while the program is idle, bounds the figures' resolution:
// a stroke's time is late by at most one read. MALORIX_BENCH_CORES pins Xvfb, the wineserver
// and the programs to the same cores (the reader stays off them); MALORIX_BENCH_ALSO adds other
// builds of figuren.exe.
//
//   wine_key_to_pixels [strokes per block (30)] [blocks per run (10)] [runs (3)]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "CorePinning.h"
#include "DesktopWatcher.h"
#include "PeerScene.h"
#include "Samples.h"
#include "WinePrograms.h"
#include "tests/wine/WineSession.h"

namespace {
using TClock = std::chrono::steady_clock;
constexpr auto Patience = std::chrono::seconds(20);
constexpr auto StrokeTimeout = std::chrono::seconds(2);
// After the scene shows, the program's start ends and its pump goes idle.
constexpr auto SettleTime = std::chrono::milliseconds(300);
constexpr int WarmUpStrokes = 5;
constexpr int ReadsPerBlock = 50;

double Milliseconds(TClock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// The machine's busy share of all cores between two readings of /proc/stat.
struct TCpuTimes {
  double Busy = 0, Total = 0;
  static TCpuTimes Now() {
    std::ifstream stat("/proc/stat");
    std::string cpu;
    stat >> cpu;
    TCpuTimes times;
    double value = 0;
    for (int field = 0; field < 8 && stat >> value; ++field) {
      times.Total += value;
      // idle and iowait
      if (field != 3 && field != 4) times.Busy += value;
    }
    return times;
  }
};

std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

struct TResult {
  TSamples Strokes, Reads;
  int HalfFinished = 0;
};

struct TBench {
  TWineSession& Wine;
  TDesktopWatcher& Watcher;
  const TCorePinning& Pinning;
  const TWinePictures& Pictures;
  int Strokes;
  std::mt19937 Random{8};
};

std::optional<TClock::time_point> Await(TBench& bench, const TRect& rect,
                                        const std::vector<TColor>& expected) {
  const auto deadline = TClock::now() + Patience;
  while (TClock::now() < deadline)
    if (bench.Watcher.Read(bench.Wine.Desktop(), rect) == expected) return TClock::now();
  return std::nullopt;
}

// One block: the program started, its scene awaited, the reads timed while it idles, its
// strokes timed, the program ended as a user ends it; false when it failed.
bool Block(TBench& bench, const TWineProgram& program, TResult& result) {
  TWineSession& wine = bench.Wine;
  auto child = bench.Pinning.Inherited([&] { return wine.Start(program.Exe); });
  const unsigned long window = wine.Probe().FindWindow(PeerCaption, Patience);
  TRect client;
  if (window == 0 ||
      !Eventually([&] { return !(client = wine.ClientOf(window)).IsEmpty(); }, Patience) ||
      !Await(bench, OnScreen(bench.Pictures.SceneArea, client), bench.Pictures.Scene)) {
    std::fprintf(stderr, "wine_key_to_pixels: %s did not show its scene\n", program.Name.c_str());
    return false;
  }
  std::this_thread::sleep_for(SettleTime);
  const TRect circle = OnScreen(PeerCircleArea, client);
  for (int i = 0; i < ReadsPerBlock; ++i) {
    const TClock::time_point start = TClock::now();
    bench.Watcher.Read(wine.Desktop(), circle);
    result.Reads.Add(Milliseconds(TClock::now() - start));
  }
  // Pauses between strokes, so that each finds the program at some other point of its loop.
  std::uniform_int_distribution<int> pause(1000, 4000);
  bool struckAgain = false;
  for (int i = 0; i < WarmUpStrokes + bench.Strokes; ++i) {
    const bool right = i % 2 == 0;
    const std::vector<TColor>& before = right ? bench.Pictures.Home : bench.Pictures.Moved;
    const std::vector<TColor>& after = right ? bench.Pictures.Moved : bench.Pictures.Home;
    const TClock::time_point struck = TClock::now();
    bench.Watcher.Strike(right ? "Right" : "Left");
    bool halfFinished = false;
    std::optional<TClock::time_point> seen;
    std::vector<TColor> shown;
    while (!seen && TClock::now() - struck < StrokeTimeout) {
      shown = bench.Watcher.Read(wine.Desktop(), circle);
      if (shown == after)
        seen = TClock::now();
      else if (shown != before && !shown.empty())
        halfFinished = true;
    }
    // Now and then a program's first key goes nowhere, its window not yet given the focus: the
    // circle has not moved. Once struck again; a stroke that moved it unseen is a failure.
    if (!seen && i == 0 && shown == before && !struckAgain) {
      std::printf("    (%s's first stroke did not reach it: struck again)\n", program.Name.c_str());
      struckAgain = true;
      --i;
      continue;
    }
    if (!seen) {
      std::fprintf(stderr, "wine_key_to_pixels: %s: stroke %d never showed on the server\n",
                   program.Name.c_str(), i);
      return false;
    }
    if (i >= WarmUpStrokes) {
      result.Strokes.Add(Milliseconds(*seen - struck));
      result.HalfFinished += halfFinished;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(pause(bench.Random)));
  }
  std::vector<std::string> ending{"xdotool"};
  ending.insert(ending.end(), program.Ending.begin(), program.Ending.end());
  wine.Run(ending);
  child->Wait(Patience);
  // Its window gone, the next program's is the only one with the caption.
  return Eventually([&] { return !wine.Probe().Exists(window); }, Patience);
}

void PrintResult(const std::string& name, const TResult& result) {
  PrintSamples(("  " + name).c_str(), result.Strokes, "ms", "key strokes");
  std::printf(
      "    half-finished moves seen %d; one read of the circle median %.3f ms, p99 %.3f ms\n",
      result.HalfFinished, result.Reads.Median(), result.Reads.Percentile(99));
}
}  // namespace

int main(int argc, char** argv) {
  const int strokes = argc > 1 ? std::atoi(argv[1]) : 30;
  const int blocks = argc > 2 ? std::atoi(argv[2]) : 10;
  const int runs = argc > 3 ? std::atoi(argv[3]) : 3;
  if (strokes < 1 || blocks < 1 || runs < 1) {
    std::fputs("usage: wine_key_to_pixels [strokes per block] [blocks per run] [runs]\n", stderr);
    return 2;
  }
  const TWinePictures pictures = WinePictures();
  const TCorePinning pinning;
  // Xvfb and the wineserver, when the session starts them, inherit the cores.
  TWineSession& wine = *pinning.Inherited([] { return &TWineSession::Get(); });
  if (!wine.Ready()) {
    std::fputs("wine_key_to_pixels: Xvfb or wineserver did not start\n", stderr);
    return 1;
  }
  pinning.Pin(WineServerOf(WINE_PREFIX));
  TDesktopWatcher watcher(wine.Display());
  if (!watcher.Ready()) {
    std::fputs("wine_key_to_pixels: cannot open the display\n", stderr);
    return 1;
  }
  const std::vector<TWineProgram> programs = WineProgramsToCompare();
  TBench bench{wine, watcher, pinning, pictures, strokes};
  std::printf("key to pixels under Wine: %d runs of %d blocks of %d strokes per program, %s\n",
              runs, blocks, strokes, pinning.Description().c_str());
  std::vector<TResult> pooled(programs.size());
  std::vector<double> ratios;
  for (int run = 1; run <= runs; ++run) {
    const std::string loadBefore = LoadAverage();
    const TCpuTimes cpuBefore = TCpuTimes::Now();
    std::vector<TResult> results(programs.size());
    for (int block = 0; block < blocks; ++block) {
      for (std::size_t i = 0; i < programs.size(); ++i) {
        const std::size_t p = block % 2 == 0 ? i : programs.size() - 1 - i;
        if (!Block(bench, programs[p], results[p])) return 1;
      }
    }
    const TCpuTimes cpuAfter = TCpuTimes::Now();
    std::printf("run %d: load average %s at the start, the machine %.0f %% busy during the run\n",
                run, loadBefore.c_str(),
                100 * (cpuAfter.Busy - cpuBefore.Busy) / (cpuAfter.Total - cpuBefore.Total));
    for (std::size_t p = 0; p < programs.size(); ++p) {
      PrintResult(programs[p].Name, results[p]);
      if (p != 1)
        std::printf("    %.2f x the peer's median\n",
                    results[p].Strokes.Median() / results[1].Strokes.Median());
    }
    ratios.push_back(results[0].Strokes.Median() / results[1].Strokes.Median());
    for (std::size_t p = 0; p < programs.size(); ++p) {
      for (double value : results[p].Strokes.Values()) pooled[p].Strokes.Add(value);
      for (double value : results[p].Reads.Values()) pooled[p].Reads.Add(value);
      pooled[p].HalfFinished += results[p].HalfFinished;
    }
  }
  std::printf("all %d runs:\n", runs);
  for (std::size_t p = 0; p < programs.size(); ++p) PrintResult(programs[p].Name, pooled[p]);
  std::printf("  %s / the peer, run by run: from %.2f x to %.2f x; all runs %.2f x\n",
              programs[0].Name.c_str(), *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()),
              pooled[0].Strokes.Median() / pooled[1].Strokes.Median());
  return 0;
}
