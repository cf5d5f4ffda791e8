// The kit's Wait on a real X server: how far past the time asked it returns (on average, at
// worst and at best: the clock counts whole milliseconds, and a wait ends on one of them), and
// how much CPU the process takes while waiting (user and system time over the time waited, in
// percent). Each wait starts at a random point of a millisecond, as a program's waits do.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "kit/mMalorix.h"

namespace {
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_Wait(benchmark::State& state) {
  // One window for all; never released, since its closing box would wait for a user.
  static Bildschirm* screen = Bildschirm::Create(200, 100, "Wait").release();
  benchmark::DoNotOptimize(screen);
  const auto asked = static_cast<std::int32_t>(state.range(0));
  double pastSum = 0, pastWorst = -1e9, pastLeast = 1e9;
  std::minstd_rand random(1);
  double cpu = 0, waited = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto offset = std::chrono::microseconds(random() % 1000);
    for (const auto from = std::chrono::steady_clock::now();
         std::chrono::steady_clock::now() - from < offset;) {
    }
    state.ResumeTiming();
    const double cpuBefore = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    Wait(asked);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    cpu += CpuSeconds() - cpuBefore;
    waited += took.count() / 1e6;
    const double past = took.count() - asked * 1000.0;
    pastSum += past;
    pastWorst = std::max(pastWorst, past);
    pastLeast = std::min(pastLeast, past);
  }
  state.counters["past_us"] = pastSum / static_cast<double>(state.iterations());
  state.counters["worst_past_us"] = pastWorst;
  state.counters["least_past_us"] = pastLeast;
  state.counters["cpu_percent"] = 100 * cpu / waited;
}
}  // namespace

BENCHMARK(BM_Wait)->Arg(1)->Iterations(500)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wait)->Arg(20)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wait)->Arg(100)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wait)->Arg(1000)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
