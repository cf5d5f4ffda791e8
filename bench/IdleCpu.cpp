// Idle CPU: a program under Xvfb with its scene shown and nothing happening, its CPU time (user
// and system, from /proc) over a few seconds of wall time, as a share of one core; figuren and
// its peers side by side, interleaved round by round. figuren's loop keeps polling; once it has
// been idle for a moment its pumps wait on the X connection.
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
  std::vector<TSamples> samples(programs.size());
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
      const double before = CpuSeconds(pid);
      const TClock::time_point start = TClock::now();
      std::this_thread::sleep_for(Measured);
      const double after = CpuSeconds(pid);
      const double wall = std::chrono::duration<double>(TClock::now() - start).count();
      if (before < 0 || after < 0) {
        std::fprintf(stderr, "idle_cpu: cannot read the CPU time of %s\n",
                     programs[p].Name.c_str());
        return 1;
      }
      samples[p].Add(100 * (after - before) / wall);
      x.Stop();
    }
  }
  for (std::size_t p = 0; p < programs.size(); ++p)
    PrintSamples(("idle_cpu " + programs[p].Name).c_str(), samples[p], "% of a core", "runs");
  return 0;
}
