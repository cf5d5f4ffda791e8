// One idle pass of the figure program's loop, and how it splits: when the user does nothing, a
// pass asks IsPressed (two message pumps), KeyAvailable (one) and WasDoubleClicked (two), and
// each pump finds nothing waiting. Built for either backend; its main chooses which.
#include <benchmark/benchmark.h>

#include "BenchApplication.h"

namespace {

void Pump(benchmark::State& state) {
  BenchApplication();
  for (auto _ : state) Application.ProcessMessages();
}

void IsPressed(benchmark::State& state) {
  Maus& mouse = *BenchApplication().MouseInput;
  for (auto _ : state) benchmark::DoNotOptimize(mouse.IsPressed());
}

void KeyAvailable(benchmark::State& state) {
  Tastatur& keyboard = *BenchApplication().KeyboardInput;
  for (auto _ : state) benchmark::DoNotOptimize(keyboard.KeyAvailable());
}

void WasDoubleClicked(benchmark::State& state) {
  Maus& mouse = *BenchApplication().MouseInput;
  for (auto _ : state) benchmark::DoNotOptimize(mouse.WasDoubleClicked());
}

// The loop's three queries in its order; none of them is true while nothing happens.
void IdlePass(benchmark::State& state) {
  TAnwendung& application = BenchApplication();
  Maus& mouse = *application.MouseInput;
  Tastatur& keyboard = *application.KeyboardInput;
  for (auto _ : state) {
    benchmark::DoNotOptimize(mouse.IsPressed());
    benchmark::DoNotOptimize(keyboard.KeyAvailable());
    benchmark::DoNotOptimize(mouse.WasDoubleClicked());
  }
  state.counters["pumps"] = 5;
}

BENCHMARK(Pump);
BENCHMARK(IsPressed);
BENCHMARK(KeyAvailable);
BENCHMARK(WasDoubleClicked);
BENCHMARK(IdlePass);

}  // namespace
