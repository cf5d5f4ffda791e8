// Start to picture: from starting the real figuren under Xvfb until a second client can read its
// whole scene back from the X server, the small circle selected as the loop begins. One start
// first warms the caches; then every start is timed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "FigurenOnX.h"
#include "Samples.h"

int main(int argc, char** argv) {
  const int starts = argc > 1 ? std::atoi(argv[1]) : 10;
  const std::vector<TColor> scene = ExpectedPixels(SceneArea);
  TFigurenOnX x;
  if (!x.Ready()) {
    std::fputs("start_to_picture: Xvfb or openbox did not start\n", stderr);
    return 1;
  }
  TSamples samples;
  for (int i = 0; i <= starts; ++i) {
    const TClock::time_point started = TClock::now();
    x.Start();
    const auto seen = x.AwaitPixels(SceneArea, scene, std::chrono::seconds(10));
    if (!seen) {
      std::fprintf(stderr, "start_to_picture: figuren did not show its scene\n%s",
                   x.ErrorOutput().c_str());
      return 1;
    }
    if (i > 0) samples.Add(std::chrono::duration<double, std::milli>(*seen - started).count());
    x.Stop();
    // The window manager's own work on the window that went.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  PrintSamples("start_to_picture", samples, "ms", "starts");
  return 0;
}
