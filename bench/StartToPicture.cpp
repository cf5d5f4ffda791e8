// Start to picture: from starting a program under Xvfb until a second client can read its whole
// scene back from the X server, the small circle selected as the loop begins; figuren and its
// peers side by side, their starts interleaved round by round so that the machine's load falls
// on all alike, on screens of several sizes (each its own Xvfb, the window maximised on it). One
// start of each first warms the caches (and shows the drawing peer's own picture); then every
// start is timed. Arguments: the rounds (10), then the screens (640x480x24 1280x1024x24
// 3840x2160x24).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "FigurenOnX.h"
#include "Samples.h"

namespace {
// The scene's figures with their widest outlines: within the client area of a maximised window
// on the smallest screen too.
constexpr TRect StartArea{0, 0, 600, 440};

bool Measure(const std::string& screen, int rounds) {
  const std::vector<TColor> figurenScene = ExpectedPixels(StartArea);
  const std::vector<TProgram> programs = ProgramsToCompare(true);
  TFigurenOnX x(screen);
  if (!x.Ready()) {
    std::fprintf(stderr, "start_to_picture: Xvfb (%s) or openbox did not start\n", screen.c_str());
    return false;
  }
  std::vector<std::vector<TColor>> scenes(programs.size(), figurenScene);
  std::vector<TSamples> samples(programs.size());
  for (int round = 0; round <= rounds; ++round) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      const TClock::time_point started = TClock::now();
      x.Start(programs[p].Path);
      if (round == 0 && programs[p].OwnPicture)
        scenes[p] = x.SettledPixels(StartArea, std::chrono::seconds(10));
      const auto seen = scenes[p].empty()
                            ? std::nullopt
                            : x.AwaitPixels(StartArea, scenes[p], std::chrono::seconds(10));
      if (!seen) {
        std::fprintf(stderr, "start_to_picture: %s did not show its scene on %s\n%s",
                     programs[p].Name.c_str(), screen.c_str(), x.ErrorOutput().c_str());
        return false;
      }
      if (round > 0)
        samples[p].Add(std::chrono::duration<double, std::milli>(*seen - started).count());
      x.Stop();
      // The window manager's own work on the window that went.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  const std::string size = screen.substr(0, screen.rfind('x'));
  for (std::size_t p = 0; p < programs.size(); ++p)
    PrintSamples(("start " + size + " " + programs[p].Name).c_str(), samples[p], "ms", "starts");
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
  std::vector<std::string> screens(argv + std::min(argc, 2), argv + argc);
  if (screens.empty()) screens = {"640x480x24", "1280x1024x24", "3840x2160x24"};
  for (const std::string& screen : screens)
    if (!Measure(screen, rounds)) return 1;
  return 0;
}
