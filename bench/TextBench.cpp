// Benchmarks of text through the canvas on a 640 x 480 surface: a short score and a line of the
// guide's length (in Windows-1252 and in UTF-8), with a clear and a solid background, one cut by
// the surface's right side, the width of a line; and a program's first text, in a process of its
// own against one that makes the same surface and draws nothing, so that what the text's start
// costs shows as their difference.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/Canvas.h"

extern char** environ;

namespace {
constexpr std::int32_t SurfaceWidth = 640, SurfaceHeight = 480;
const std::string Score = "Gefangen: 12 von 20";
const std::string Line =
    "Texte sind Windows-1252: \"Gr\xF6\xDF"
    "e\" und \xC4pfel, 0123456789 + 42";
// The same line as an editor saves it, in UTF-8: the same pixels, the characters decoded.
const std::string Utf8Line =
    "Texte sind Windows-1252: \"Gr\xC3\xB6\xC3\x9F"
    "e\" und \xC3\x84pfel, 0123456789 + 42";
constexpr const char* FirstTextFlag = "--first-text";
constexpr const char* NoTextFlag = "--no-text";

struct TPlace {
  std::int32_t X;
  std::int32_t Y;
};

// Arguments: brush (0 clear, 1 solid).
void TextOut(benchmark::State& state, const std::string* text, TPlace place) {
  TSurface surface(SurfaceWidth, SurfaceHeight, clWhite);
  TCanvas canvas(surface);
  canvas.Font().SetColor(clBlue);
  canvas.Brush().SetColor(clRed);
  canvas.Brush().SetStyle(state.range(0) ? bsSolid : bsClear);
  for (auto _ : state) {
    canvas.TextOut(place.X, place.Y, *text);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text->size()));
}

void TextWidth(benchmark::State& state) {
  TSurface surface(SurfaceWidth, SurfaceHeight, clWhite);
  const TCanvas canvas(surface);
  for (auto _ : state) benchmark::DoNotOptimize(canvas.TextWidth(Line));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Line.size()));
}

// This program started again with the flag, until it has ended.
void Process(benchmark::State& state, const char* flag) {
  char self[] = "/proc/self/exe";
  char* argv[] = {self, const_cast<char*>(flag), nullptr};
  for (auto _ : state) {
    pid_t child = 0;
    if (posix_spawn(&child, self, nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start the benchmark again");
      return;
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the started benchmark failed");
      return;
    }
  }
}

// What the started process does: a fresh surface, with FirstTextFlag one score drawn on it.
int StartedProcess(bool withText) {
  TSurface surface(SurfaceWidth, SurfaceHeight, clWhite);
  TCanvas canvas(surface);
  if (withText) canvas.TextOut(10, 10, Score);
  return 0;
}

BENCHMARK_CAPTURE(TextOut, score, &Score, TPlace{10, 10})->ArgName("solid")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(TextOut, line, &Line, TPlace{10, 200})->ArgName("solid")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(TextOut, utf8_line, &Utf8Line, TPlace{10, 200})->ArgName("solid")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(TextOut, line_cut_at_the_right, &Line, TPlace{SurfaceWidth - 100, 200})
    ->ArgName("solid")
    ->Arg(0)
    ->Arg(1);
BENCHMARK(TextWidth);
BENCHMARK_CAPTURE(Process, no_text, NoTextFlag)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Process, first_text, FirstTextFlag)->UseRealTime()->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], FirstTextFlag) == 0) return StartedProcess(true);
  if (argc == 2 && std::strcmp(argv[1], NoTextFlag) == 0) return StartedProcess(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
