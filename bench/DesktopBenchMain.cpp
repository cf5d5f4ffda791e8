// The benchmarks' main on a real X server: a private Xvfb with openbox, started here as the
// desktop tests start theirs, and the desktop backend on it. MALORIX_BENCH_SCREEN sets the
// screen as Xvfb takes it (1280x1024x24 unless set); the program's window is maximised on it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/desktop/DesktopBackend.h"
#include "tests/desktop/XServer.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const char* screen = std::getenv("MALORIX_BENCH_SCREEN");
  auto server = std::make_unique<TXServer>(true, screen ? screen : "1280x1024x24");
  if (server->Display().empty()) {
    std::fputs("desktop_bench: Xvfb or openbox did not start\n", stderr);
    return 1;
  }
  setenv("DISPLAY", server->Display().c_str(), 1);
  UseBackend(std::make_unique<TDesktopBackend>());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::fflush(stdout);
  // The server is stopped, and the process ends at once: the backend would take the server's
  // going for a lost connection.
  server.reset();
  std::_Exit(0);
}
