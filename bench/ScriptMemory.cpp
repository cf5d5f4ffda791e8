// Memory a scripted run holds per input event: figuren-script run as a process on a script of a
// million mouse moves and on one of a million typed characters, each against the same run
// without them; the difference in peak resident memory (ru_maxrss), divided by the events. The
// scripts are written before any run, so that the forked child starts as small as this process.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "Samples.h"

namespace {
constexpr int Events = 1000000;
constexpr const char* Start = "screen 640 480\nwait 100\n";
constexpr const char* End = "dblclick 600 400\n";

std::string ScriptPath(const std::string& name) {
  return "/tmp/malorix_script_memory_" + std::to_string(getpid()) + "_" + name + ".txt";
}

// figuren-script's peak resident memory in bytes on this script; -1 when it failed.
double PeakBytes(const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    if (!freopen("/dev/null", "w", stdout)) _exit(126);
    execl(FIGUREN_SCRIPT, "figuren-script", path.c_str(), nullptr);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(usage.ru_maxrss) * 1024;
}

bool Measure(const char* name, const std::string& without, const std::string& with, int runs) {
  TSamples perEvent;
  for (int i = 0; i < runs; ++i) {
    const double bytesWithout = PeakBytes(without);
    const double bytesWith = PeakBytes(with);
    if (bytesWithout < 0 || bytesWith < 0) {
      std::fprintf(stderr, "script_memory: figuren-script failed on the %s scripts\n", name);
      return false;
    }
    perEvent.Add((bytesWith - bytesWithout) / Events);
  }
  PrintSamples(name, perEvent, "B", "runs");
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  const std::string without = ScriptPath("none"), moves = ScriptPath("moves"),
                    typed = ScriptPath("typed");
  std::ofstream(without) << Start << End;
  {
    std::ofstream out(moves);
    out << Start;
    for (int i = 0; i < Events; ++i) out << "move 1 1\n";
    out << End;
  }
  // Typed characters that no figure command takes.
  std::ofstream(typed) << Start << "type " << std::string(Events, 'x') << "\n" << End;
  const bool measured = Measure("script_bytes_per_move", without, moves, runs) &&
                        Measure("script_bytes_per_typed_key", without, typed, runs);
  for (const std::string& path : {without, moves, typed}) std::remove(path.c_str());
  return measured ? 0 : 1;
}
