// Idle CPU: a program under Xvfb with its scene shown and nothing happening, its CPU time (user
// and system, from /proc) over a few seconds of wall time, as a share of one core; then the same
// while the mouse moves every 16 ms over a part of the window where nothing changes. figuren and
// its peers side by side, interleaved round by round. figuren's loop keeps polling; once it has
// drawn nothing for a moment its pumps wait on the X connection, also between mouse moves.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "FigurenOnX.h"
#include "Samples.h"

namespace {
constexpr auto SettleTime = std::chrono::milliseconds(500);
constexpr auto Measured = std::chrono::seconds(2);

// The process's user and system time so far, in seconds; -1 when it cannot be read.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1;
  // The fields after the command name, which may hold spaces, closed by the last ')'.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  unsigned long long user = 0, system = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) user = std::stoull(field);
    if (i == 15) system = std::stoull(field);
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}
}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
  const std::vector<TColor> scene = ExpectedPixels(SceneArea);
  const std::vector<TProgram> programs = ProgramsToCompare();
  TFigurenOnX x;
  if (!x.Ready()) {
    std::fputs("idle_cpu: Xvfb or openbox did not start\n", stderr);
    return 1;
  }
  std::vector<TSamples> idle(programs.size()), motion(programs.size());
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      x.Start(programs[p].Path);
      if (!x.AwaitPixels(SceneArea, scene, std::chrono::seconds(10))) {
        std::fprintf(stderr, "idle_cpu: %s did not show its scene\n%s", programs[p].Name.c_str(),
                     x.ErrorOutput().c_str());
        return 1;
      }
      std::this_thread::sleep_for(SettleTime);
      const pid_t pid = x.Pid();
      // The share of a core the program takes while `during` runs; negative when unreadable.
      const auto share = [&](auto during) {
        const double before = CpuSeconds(pid);
        const TClock::time_point start = TClock::now();
        during();
        const double after = CpuSeconds(pid);
        const double wall = std::chrono::duration<double>(TClock::now() - start).count();
        return before < 0 || after < 0 ? -1 : 100 * (after - before) / wall;
      };
      const double still = share([] { std::this_thread::sleep_for(Measured); });
      // Below the scene, where the window stays white.
      const double moving = share([&] {
        const TClock::time_point end = TClock::now() + Measured;
        for (int i = 0; TClock::now() < end; ++i) {
          x.MoveMouse(650 + i % 100, 600);
          std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
      });
      if (still < 0 || moving < 0) {
        std::fprintf(stderr, "idle_cpu: cannot read the CPU time of %s\n",
                     programs[p].Name.c_str());
        return 1;
      }
      idle[p].Add(still);
      motion[p].Add(moving);
      x.Stop();
    }
  }
  for (std::size_t p = 0; p < programs.size(); ++p) {
    PrintSamples(("idle_cpu " + programs[p].Name).c_str(), idle[p], "% of a core", "runs");
    PrintSamples(("motion_cpu " + programs[p].Name).c_str(), motion[p], "% of a core", "runs");
  }
  return 0;
}
