// The canvas on the cases of PrimitiveCases.txt, one benchmark per case: the time of one drawing
// of the case's operations onto the same surface, over and over, as the original platform's
// engine is timed on the same file. The cases come from the file named on the command line, or
// the one in the source tree.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "rastercases/RasterCase.h"

namespace {

void DrawCase(benchmark::State& state, const TRasterCase& rasterCase) {
  TSurface surface(rasterCase.Width, rasterCase.Height, clWhite);
  TCanvas canvas(surface);
  for (auto _ : state) {
    DrawRasterOps(canvas, rasterCase);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::string path = argc > 1 ? argv[1] : PRIMITIVE_CASES;
  static const TRasterCases read = ReadRasterCases(path);
  const std::vector<TRasterCase>& cases = read.Cases;
  for (const std::string& error : read.Errors) std::fprintf(stderr, "%s\n", error.c_str());
  if (!read.Errors.empty() || cases.empty()) return 1;
  for (const TRasterCase& rasterCase : cases)
    benchmark::RegisterBenchmark(rasterCase.Name.c_str(), DrawCase, rasterCase);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
