// Start to picture: from starting a program under Xvfb until a second client can read its whole
// scene back from the X server, the small circle selected as the loop begins; figuren and its
// peers side by side, their starts interleaved round by round so that the machine's load falls
// on all alike. One start of each first warms the caches; then every start is timed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "FigurenOnX.h"
#include "Samples.h"

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
  const std::vector<TColor> scene = ExpectedPixels(SceneArea);
  const std::vector<TProgram> programs = ProgramsToCompare();
  TFigurenOnX x;
  if (!x.Ready()) {
    std::fputs("start_to_picture: Xvfb or openbox did not start\n", stderr);
    return 1;
  }
  std::vector<TSamples> samples(programs.size());
  for (int round = 0; round <= rounds; ++round) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      const TClock::time_point started = TClock::now();
      x.Start(programs[p].Path);
      const auto seen = x.AwaitPixels(SceneArea, scene, std::chrono::seconds(10));
      if (!seen) {
        std::fprintf(stderr, "start_to_picture: %s did not show its scene\n%s",
                     programs[p].Name.c_str(), x.ErrorOutput().c_str());
        return 1;
      }
      if (round > 0)
        samples[p].Add(std::chrono::duration<double, std::milli>(*seen - started).count());
      x.Stop();
      // The window manager's own work on the window that went.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  for (std::size_t p = 0; p < programs.size(); ++p)
    PrintSamples(("start_to_picture " + programs[p].Name).c_str(), samples[p], "ms", "starts");
  return 0;
}
