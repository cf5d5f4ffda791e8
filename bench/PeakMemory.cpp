// Peak resident memory of the real figuren maximised on a 1920 x 1080 screen (Xvfb), over a
// whole run: the start, each figure selected by mouse and given every kind of key command, the
// double click, the closing box. The peak (VmHWM) is read while the box is up; then the box is
// confirmed and the program ends as it should.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "FigurenOnX.h"
#include "Samples.h"

namespace {
constexpr const char* Screen = "1920x1080x24";
constexpr const char* BoxCaption = "Malorix";

// A point inside each figure of the scene, none inside another.
constexpr TPoint FigurePoints[] = {{100, 100}, {300, 200}, {475, 75}, {450, 350}, {220, 380}};
// Sizes, moves and colours, and the size of the scene at the end.
const char* const Keys[] = {"9", "Right", "Down", "Left", "Up", "1", "b", "w", "r", "5"};

// A line of /proc/PID/status in megabytes; 0 when it cannot be read.
double StatusMegabytes(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) / 1024;
  return 0;
}

bool Fail(const char* what, TFigurenOnX& x) {
  std::fprintf(stderr, "peak_memory: %s\n%s", what, x.ErrorOutput().c_str());
  return false;
}

// One run; false, with the reason on stderr, when the program did not do what it should.
bool Run(TFigurenOnX& x, const std::vector<TColor>& scene, TSamples& peaks) {
  x.Start();
  if (!x.AwaitPixels(SceneArea, scene, std::chrono::seconds(10)))
    return Fail("figuren did not show its scene", x);
  for (const TPoint& point : FigurePoints) {
    x.Press(point.X, point.Y);
    for (const char* key : Keys) x.StrikeKey(key);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The last keys leave every figure larger and red: a scene as at the start means no key arrived.
  if (x.Shows(SceneArea, scene)) return Fail("the key commands changed nothing", x);
  x.DoubleClick(900, 700);
  if (!x.Probe().FindWindow(BoxCaption, std::chrono::seconds(5)))
    return Fail("no closing box after the double click", x);
  peaks.Add(StatusMegabytes(x.Pid(), "VmHWM"));
  x.StrikeKey("Return");
  const std::optional<int> exitCode = x.Wait(std::chrono::seconds(5));
  if (exitCode != 0) return Fail("figuren did not end with exit code 0 after its box", x);
  x.Stop();
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  const std::vector<TColor> scene = ExpectedPixels(SceneArea);
  // The harness's X server, on the screen asked for here.
  setenv("PATH", (std::string(XVFB_SCREEN_DIR) + ":" + std::getenv("PATH")).c_str(), 1);
  setenv("MALORIX_BENCH_SCREEN", Screen, 1);
  TFigurenOnX x;
  if (!x.Ready()) {
    std::fputs("peak_memory: Xvfb or openbox did not start\n", stderr);
    return 1;
  }
  const TSize screen = x.Probe().ScreenSize();
  if (screen != TSize{1920, 1080}) {
    std::fprintf(stderr, "peak_memory: the screen is %d x %d\n", screen.Width, screen.Height);
    return 1;
  }
  TSamples peaks;
  for (int i = 0; i < runs; ++i)
    if (!Run(x, scene, peaks)) return 1;
  PrintSamples("peak_resident_memory", peaks, "MB", "runs");
  return 0;
}
