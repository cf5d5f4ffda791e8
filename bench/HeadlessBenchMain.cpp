// The benchmarks' main without a display: the headless backend on the program's default screen.
#include <benchmark/benchmark.h>

#include "platform/headless/HeadlessBackend.h"

int main(int argc, char** argv) {
  UseBackend(std::make_unique<THeadlessBackend>());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
