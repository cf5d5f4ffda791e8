// figuren.exe under Wine beside its raw Win32 GDI peer (bench/windows/GdiPeer.cpp), watched from
// outside as a user would watch them, side by side in one run: start to picture (from starting
// the process until the X server shows the scene, with Wine's server already running), idle CPU
// and CPU while the mouse moves every 16 ms over the unchanged picture (the program's and Wine's
// server's, from /proc, as shares of one core); then the message pump's cost. Key to pixels has
// a benchmark of its own (WineKeyToPixels.cpp). MALORIX_BENCH_ALSO adds other builds of
// figuren.exe to the side-by-side figures (NAME=PATH;...).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "PeerScene.h"
#include "Samples.h"
#include "WinePrograms.h"
#include "tests/wine/WineSession.h"

namespace {
using TClock = std::chrono::steady_clock;
constexpr auto Patience = std::chrono::seconds(20);
constexpr auto SettleTime = std::chrono::milliseconds(500);
constexpr auto Measured = std::chrono::seconds(2);

double Milliseconds(TClock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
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

// The shares of a core that the program and Wine's server take while `during` runs.
template <typename During>
std::pair<double, double> CpuShares(pid_t program, pid_t server, During during) {
  const double programBefore = CpuSecondsOf(program), serverBefore = CpuSecondsOf(server);
  const TClock::time_point start = TClock::now();
  during();
  const double wall = std::chrono::duration<double>(TClock::now() - start).count();
  return {(CpuSecondsOf(program) - programBefore) / wall,
          (CpuSecondsOf(server) - serverBefore) / wall};
}

struct TFigures {
  TSamples Start, Idle, IdleServer, Motion, MotionServer;
};

// One run of the program: its start to the whole scene, then, when asked for, its idle CPU and
// its CPU under mouse motion; false when it showed nothing.
bool Run(TWineSession& wine, const TWineProgram& program, const TWinePictures& pictures,
         bool counted, bool measured, TFigures& figures) {
  const TClock::time_point started = TClock::now();
  auto child = wine.Start(program.Exe);
  const unsigned long window = wine.Probe().FindWindow(PeerCaption, Patience);
  TRect client;
  if (window == 0 ||
      !Eventually([&] { return !(client = wine.ClientOf(window)).IsEmpty(); }, Patience)) {
    const std::optional<int> exitCode = child->Wait(std::chrono::milliseconds(0));
    std::fprintf(stderr, "wine_bench: %s showed no window%s\n%s", program.Name.c_str(),
                 exitCode ? (", exit " + std::to_string(*exitCode)).c_str() : "",
                 exitCode ? child->ErrorOutput().c_str() : "");
    return false;
  }
  const auto seen = Await(wine, OnScreen(pictures.SceneArea, client), pictures.Scene, Patience);
  if (!seen) {
    std::fprintf(stderr, "wine_bench: %s did not show its scene\n", program.Name.c_str());
    return false;
  }
  if (counted) figures.Start.Add(Milliseconds(*seen - started));
  if (measured) {
    const pid_t server = WineServerOf(WINE_PREFIX);
    std::this_thread::sleep_for(SettleTime);
    const auto idle =
        CpuShares(child->Pid(), server, [] { std::this_thread::sleep_for(Measured); });
    figures.Idle.Add(100 * idle.first);
    figures.IdleServer.Add(100 * idle.second);
    // Over the empty part of the window, where nothing changes.
    const auto motion = CpuShares(child->Pid(), server, [&] {
      const TClock::time_point end = TClock::now() + Measured;
      for (int i = 0; TClock::now() < end; ++i) {
        const TClock::time_point next = TClock::now() + std::chrono::milliseconds(16);
        wine.Run({"xdotool", "mousemove", std::to_string(client.Left + 700 + i % 100),
                  std::to_string(client.Top + 600)});
        std::this_thread::sleep_until(next);
      }
    });
    figures.Motion.Add(100 * motion.first);
    figures.MotionServer.Add(100 * motion.second);
  }
  std::vector<std::string> ending{"xdotool"};
  ending.insert(ending.end(), program.Ending.begin(), program.Ending.end());
  wine.Run(ending);
  child->Wait(Patience);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  const int starts = argc > 1 ? std::atoi(argv[1]) : 10;
  const TWinePictures pictures = WinePictures();
  TWineSession& wine = TWineSession::Get();
  if (!wine.Ready()) {
    std::fputs("wine_bench: Xvfb or wineserver did not start\n", stderr);
    return 1;
  }
  const std::vector<TWineProgram> programs = WineProgramsToCompare();
  std::vector<TFigures> figures(programs.size());
  // The first start brings up Wine's desktop too: not counted. The programs take turns, start
  // by start; the last start of each is measured at length.
  for (int i = 0; i <= starts; ++i)
    for (std::size_t p = 0; p < programs.size(); ++p)
      if (!Run(wine, programs[p], pictures, i > 0, i == starts, figures[p])) return 1;
  for (std::size_t p = 0; p < programs.size(); ++p) {
    const TFigures& f = figures[p];
    std::printf("%s\n", programs[p].Name.c_str());
    PrintSamples("  start_to_picture (Wine)", f.Start, "ms", "starts");
    std::printf("  idle CPU %.2f %% of a core, Wine's server %.2f %%\n", f.Idle.Median(),
                f.IdleServer.Median());
    std::printf("  mouse motion every 16 ms: CPU %.2f %% of a core, Wine's server %.2f %%\n",
                f.Motion.Median(), f.MotionServer.Median());
  }

  // The pump's cost, in a Windows process of its own on the same desktop, polling busily as a
  // program that draws does.
  setenv("MALORIX_BUSY_POLL", "1", 1);
  auto pump = wine.Start(PUMP_COST_EXE);
  while (const auto line = pump->ReadLine(Patience)) std::printf("%s\n", line->c_str());
  return pump->Wait(Patience) == 0 ? 0 : 1;
}
