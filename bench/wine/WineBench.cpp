// figuren.exe under Wine beside its raw Win32 GDI peer (bench/windows/GdiPeer.cpp), watched from
// outside as a user would watch them, side by side in one run: start to picture (from starting
// the process until the X server shows the scene, with Wine's server already running), key to
// pixels (a key press injected through XTest until the small circle shows where the program's
// classes put it), idle CPU and CPU while the mouse moves every 16 ms over the unchanged picture
// (the program's and Wine's server's, from /proc, as shares of one core); then the message
// pump's cost. Beside the Linux figures of key_to_pixels and start_to_picture. MALORIX_BENCH_ALSO
// adds other builds of figuren.exe to the side-by-side figures (NAME=PATH;...).
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "PeerScene.h"
#include "Samples.h"
#include "tests/app/ExpectedScene.h"
#include "tests/app/KeyStroke.h"
#include "tests/wine/WineSession.h"

namespace {
using TClock = std::chrono::steady_clock;
constexpr const char* Caption = "Malorix Version 2.3.2";
constexpr int WarmUpStrokes = 20;
constexpr auto Patience = std::chrono::seconds(20);
constexpr auto SettleTime = std::chrono::milliseconds(500);
constexpr auto Measured = std::chrono::seconds(2);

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

// The prefix's own Wine server: its working folder is named by the prefix's device and inode.
pid_t WineServerOf(const std::string& prefix) {
  struct stat info {};
  if (stat(prefix.c_str(), &info) != 0) return -1;
  char name[64];
  std::snprintf(name, sizeof name, "server-%llx-%llx", static_cast<unsigned long long>(info.st_dev),
                static_cast<unsigned long long>(info.st_ino));
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::error_code error;
    const auto cwd = std::filesystem::read_symlink(entry.path() / "cwd", error);
    if (!error && cwd.filename() == name) {
      std::ifstream comm(entry.path() / "comm");
      std::string command;
      if (comm >> command && command.starts_with("wineserver"))
        return static_cast<pid_t>(std::stol(entry.path().filename()));
    }
  }
  return -1;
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

struct TProgram {
  std::string Name;
  std::string Exe;
  // The keys that end it.
  std::vector<std::string> Ending;
};

struct TFigures {
  TSamples Start, Key, Idle, IdleServer, Motion, MotionServer;
};

struct TPictures {
  std::vector<TColor> Scene, Home, Moved;
  TRect SceneArea;
};

// One run of the program: its start to the whole scene, then, when asked for, its idle CPU, its
// CPU under mouse motion and its key strokes; false when it showed nothing.
bool Run(TWineSession& wine, const TProgram& program, const TPictures& pictures, int strokes,
         bool counted, TFigures& figures) {
  const TClock::time_point started = TClock::now();
  auto child = wine.Start(program.Exe);
  const unsigned long window = wine.Probe().FindWindow(Caption, Patience);
  TRect client;
  if (window == 0 ||
      !Eventually([&] { return !(client = wine.ClientOf(window)).IsEmpty(); }, Patience)) {
    const std::optional<int> exitCode = child->Wait(std::chrono::milliseconds(0));
    std::fprintf(stderr, "wine_bench: %s showed no window%s\n%s", program.Name.c_str(),
                 exitCode ? (", exit " + std::to_string(*exitCode)).c_str() : "",
                 exitCode ? child->ErrorOutput().c_str() : "");
    return false;
  }
  const auto seen = Await(wine, Moved(pictures.SceneArea, client), pictures.Scene, Patience);
  if (!seen) {
    std::fprintf(stderr, "wine_bench: %s did not show its scene\n", program.Name.c_str());
    return false;
  }
  if (counted) figures.Start.Add(Milliseconds(*seen - started));
  if (strokes > 0) {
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
    // Pauses between strokes, so that each finds the program idle at some other point of its
    // loop.
    std::mt19937 random(8);
    std::uniform_int_distribution<int> pause(1000, 4000);
    const TRect circle = Moved(PeerCircleArea, client);
    for (int i = 0; i < WarmUpStrokes + strokes; ++i) {
      const bool right = i % 2 == 0;
      const TClock::time_point struck = TClock::now();
      StrikeKey(wine.Display(), right ? "Right" : "Left");
      const auto shown =
          Await(wine, circle, right ? pictures.Moved : pictures.Home, std::chrono::seconds(2));
      if (!shown) {
        std::fprintf(stderr, "wine_bench: %s's stroke %d never showed on the server\n",
                     program.Name.c_str(), i);
        return false;
      }
      if (i >= WarmUpStrokes) figures.Key.Add(Milliseconds(*shown - struck));
      std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
    }
  }
  std::vector<std::string> ending{"xdotool"};
  ending.insert(ending.end(), program.Ending.begin(), program.Ending.end());
  wine.Run(ending);
  child->Wait(Patience);
  return true;
}

// The peers' scene file, beside the peer that reads it.
void WritePeerScene(const std::string& path, const TPictures& pictures, const TPicture& scene) {
  std::ofstream file(path, std::ios::binary);
  const auto write = [&](const std::vector<TColor>& pixels) {
    file.write(reinterpret_cast<const char*>(pixels.data()),
               static_cast<std::streamsize>(pixels.size() * sizeof(TColor)));
  };
  write(Part(scene, PeerSceneArea));
  write(pictures.Home);
  write(pictures.Moved);
}
}  // namespace

int main(int argc, char** argv) {
  const int strokes = argc > 1 ? std::atoi(argv[1]) : 300;
  const int starts = argc > 2 ? std::atoi(argv[2]) : 10;
  TExpectedScene expected;
  const TPicture scene = expected.Running().Picture();
  TPictures pictures;
  pictures.Scene = scene.Pixels;
  pictures.SceneArea = {0, 0, scene.Width, scene.Height};
  pictures.Home = Part(scene, PeerCircleArea);
  expected.SmallCircle->MoveBy(10, 0);
  pictures.Moved = Part(expected.Picture(), PeerCircleArea);
  WritePeerScene(GDI_PEER_DIR "/peer-scene.bin", pictures, scene);

  TWineSession& wine = TWineSession::Get();
  if (!wine.Ready()) {
    std::fputs("wine_bench: Xvfb or wineserver did not start\n", stderr);
    return 1;
  }
  const std::vector<std::string> figurenEnding{"key", "Escape", "sleep", "0.3", "key", "Return"};
  std::vector<TProgram> programs{
      {"figuren.exe", FIGUREN_EXE, figurenEnding},
      {"raw Win32 GDI peer", GDI_PEER_DIR "/gdi_peer.exe", {"key", "alt+F4"}}};
  if (const char* also = std::getenv("MALORIX_BENCH_ALSO")) {
    std::istringstream list(also);
    for (std::string entry; std::getline(list, entry, ';');) {
      const std::size_t equals = entry.find('=');
      if (equals != std::string::npos)
        programs.push_back({entry.substr(0, equals), entry.substr(equals + 1), figurenEnding});
    }
  }
  std::vector<TFigures> figures(programs.size());
  // The first start brings up Wine's desktop too: not counted. The programs take turns, start
  // by start; the last start of each is measured at length.
  for (int i = 0; i <= starts; ++i)
    for (std::size_t p = 0; p < programs.size(); ++p)
      if (!Run(wine, programs[p], pictures, i == starts ? strokes : 0, i > 0, figures[p])) return 1;
  for (std::size_t p = 0; p < programs.size(); ++p) {
    const TFigures& f = figures[p];
    std::printf("%s\n", programs[p].Name.c_str());
    PrintSamples("  start_to_picture (Wine)", f.Start, "ms", "starts");
    PrintSamples("  key_to_pixels (Wine)", f.Key, "ms", "key strokes");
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
