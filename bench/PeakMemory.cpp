// Peak resident memory of the real figuren maximised on screens of 1280 x 1024 and 3840 x 2160
// (Xvfb), over a whole run: the start, each figure selected by mouse and given every kind of key
// command, the double click, the closing box. The peak (VmHWM) is read while the box is up; then
// the box is confirmed and the program ends as it should. Beside it the peers' peaks once their
// scene is shown and, for those that move the circle, after a few arrow keys.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "FigurenOnX.h"
#include "Samples.h"

namespace {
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
bool Run(TFigurenOnX& x, const std::string& path, const std::vector<TColor>& scene,
         TSamples& peaks) {
  x.Start(path);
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

// A peer's peak once its scene is up and, unless its picture is its own, the circle has moved
// back and forth.
bool RunPeer(TFigurenOnX& x, const TProgram& peer, const std::vector<TColor>& scene,
             TSamples& peaks) {
  x.Start(peer.Path);
  const bool shown = peer.OwnPicture
                         ? !x.SettledPixels(SceneArea, std::chrono::seconds(10)).empty()
                         : x.AwaitPixels(SceneArea, scene, std::chrono::seconds(10)).has_value();
  if (!shown) return Fail((peer.Name + " did not show its scene").c_str(), x);
  if (!peer.OwnPicture) {
    for (int i = 0; i < 5; ++i)
      for (const char* key : {"Right", "Left"}) x.StrikeKey(key);
    if (!x.AwaitPixels(SceneArea, scene, std::chrono::seconds(10)))
      return Fail((peer.Name + " did not move the circle back").c_str(), x);
  }
  peaks.Add(StatusMegabytes(x.Pid(), "VmHWM"));
  x.Stop();
  return true;
}

bool Measure(const std::string& screen, int runs) {
  const std::vector<TColor> scene = ExpectedPixels(SceneArea);
  TFigurenOnX x(screen + "x24");
  if (!x.Ready()) return Fail(("Xvfb or openbox did not start on " + screen).c_str(), x);
  const std::vector<TProgram> programs = ProgramsToCompare(true);
  std::vector<TSamples> peaks(programs.size());
  for (int i = 0; i < runs; ++i)
    for (std::size_t p = 0; p < programs.size(); ++p)
      if (!(programs[p].Peer ? RunPeer(x, programs[p], scene, peaks[p])
                             : Run(x, programs[p].Path, scene, peaks[p])))
        return false;
  for (std::size_t p = 0; p < programs.size(); ++p)
    PrintSamples(("peak_memory " + screen + " " + programs[p].Name).c_str(), peaks[p], "MB",
                 "runs");
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  for (const char* screen : {"1280x1024", "3840x2160"})
    if (!Measure(screen, runs)) return 1;
  return 0;
}
