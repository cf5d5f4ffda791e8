// Benchmarks of the canvas's primitives on a full-HD surface at the sizes the figure program
// draws (circles of radius 50 and 100, boxes of 150x50 and 100x100, lines of about 100 pixels),
// and filled polygons of the kit's BeginFill/EndFill (a roof 140 wide, a star of ten corners):
// the time of one primitive, primitives per second, and the pixels it writes per second. The "far"
// cases reach far beyond the surface and show that only the visible part costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>

#include "platform/Canvas.h"

namespace {

constexpr std::int32_t SurfaceWidth = 1920, SurfaceHeight = 1080;
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Huge = (1 << 30) - 1000;

// One primitive; 'step' lets a case cycle through a few variants (directions of a line).
using TDraw = void (*)(TCanvas& canvas, int step);

void Line(TCanvas& c, int step) {
  static constexpr TPoint Directions[] = {{100, 0}, {0, 100}, {71, 71}, {94, -34}};
  const TPoint d = Directions[step];
  c.MoveTo(900, 500);
  c.LineTo(900 + d.X, 500 + d.Y);
}
void Rect150x50(TCanvas& c, int) {
  c.Rectangle(400, 50, 550, 100);
}
void Rect100x100(TCanvas& c, int) {
  c.Rectangle(800, 400, 900, 500);
}
void Circle50(TCanvas& c, int) {
  c.Ellipse(860, 440, 960, 540);
}
void Circle100(TCanvas& c, int) {
  c.Ellipse(760, 340, 960, 540);
}
void Text(TCanvas& c, int) {
  c.TextOut(500, 500, "Malorix 0123456789");
}
void FarLine(TCanvas& c, int) {
  c.MoveTo(Min32, 300);
  c.LineTo(Max32, 700);
}
void FarRect(TCanvas& c, int) {
  c.Rectangle(Min32, 100, Max32, 900);
}
// A circle of radius about 2^30 whose top crosses the middle of the surface.
void FarCircle(TCanvas& c, int) {
  c.Ellipse(960 - Huge, 540, 960 + Huge, 540 + 2 * Huge);
}

void Roof(TCanvas& c, int) {
  static constexpr TPoint Corners[] = {{830, 560}, {900, 500}, {970, 560}};
  c.FillPolygon(Corners);
}
void Star(TCanvas& c, int) {
  static constexpr TPoint Corners[] = {{900, 400}, {924, 467}, {995, 469}, {939, 513}, {959, 581},
                                       {900, 541}, {841, 581}, {861, 513}, {805, 469}, {876, 467}};
  c.FillPolygon(Corners);
}
// A triangle with corners near the 32-bit limits, crossing the whole surface.
void FarPolygon(TCanvas& c, int) {
  static constexpr TPoint Corners[] = {{Min32, Min32}, {Max32, 540}, {Min32, Max32}};
  c.FillPolygon(Corners);
}

constexpr TBrushStyle Brushes[] = {bsClear, bsSolid, bsDiagCross};

void Setup(TCanvas& c, const benchmark::State& state, TColor penColor) {
  c.Pen().SetColor(penColor);
  c.Pen().SetWidth(static_cast<std::int32_t>(state.range(0)));
  c.Pen().SetMode(state.range(1) ? pmNotXor : pmCopy);
  c.Brush().SetColor(clRed);
  c.Brush().SetStyle(Brushes[state.range(2)]);
}

// The pixels the steps change on white, each drawn once on its own surface.
std::int64_t PixelsOf(TDraw draw, int steps, const benchmark::State& state) {
  std::int64_t pixels = 0;
  for (int step = 0; step < steps; ++step) {
    TSurface surface(SurfaceWidth, SurfaceHeight, clWhite);
    TCanvas canvas(surface);
    Setup(canvas, state, clBlack);
    draw(canvas, step);
    for (std::int32_t y = 0; y < SurfaceHeight; ++y)
      for (std::int32_t x = 0; x < SurfaceWidth; ++x) pixels += surface.Row(y)[x] != clWhite;
  }
  return pixels;
}

// Arguments: pen width, pen mode (1 for pmNotXor), brush (an index into Brushes).
void Primitive(benchmark::State& state, TDraw draw, int steps) {
  const std::int64_t pixelsPerCycle = PixelsOf(draw, steps, state);
  TSurface surface(SurfaceWidth, SurfaceHeight, clWhite);
  TCanvas canvas(surface);
  Setup(canvas, state, clBlue);
  int step = 0;
  for (auto _ : state) {
    draw(canvas, step);
    step = (step + 1) % steps;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["pixels"] = static_cast<double>(pixelsPerCycle) / steps;
  state.counters["pixels/s"] = benchmark::Counter(
      static_cast<double>(pixelsPerCycle) * static_cast<double>(state.iterations()) / steps,
      benchmark::Counter::kIsRate);
}

void Shapes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"width", "notxor", "brush"})->ArgsProduct({{1, 3}, {0, 1}, {0, 1, 2}});
}
void Lines(benchmark::internal::Benchmark* b) {
  b->ArgNames({"width", "notxor", "brush"})->ArgsProduct({{1, 3}, {0, 1}, {0}});
}
// Text ignores the pen's width and mode; only the brush changes what it draws.
void Texts(benchmark::internal::Benchmark* b) {
  b->ArgNames({"width", "notxor", "brush"})->ArgsProduct({{1}, {0}, {0, 1}});
}

// Polygons are fills only: the pen's width does nothing, and a clear brush draws nothing.
void Fills(benchmark::internal::Benchmark* b) {
  b->ArgNames({"width", "notxor", "brush"})->ArgsProduct({{1}, {0, 1}, {1, 2}});
}

BENCHMARK_CAPTURE(Primitive, line_100, Line, 4)->Apply(Lines);
BENCHMARK_CAPTURE(Primitive, rect_150x50, Rect150x50, 1)->Apply(Shapes);
BENCHMARK_CAPTURE(Primitive, rect_100x100, Rect100x100, 1)->Apply(Shapes);
BENCHMARK_CAPTURE(Primitive, circle_r50, Circle50, 1)->Apply(Shapes);
BENCHMARK_CAPTURE(Primitive, circle_r100, Circle100, 1)->Apply(Shapes);
BENCHMARK_CAPTURE(Primitive, text, Text, 1)->Apply(Texts);
BENCHMARK_CAPTURE(Primitive, far_line, FarLine, 1)->Apply(Lines);
BENCHMARK_CAPTURE(Primitive, far_rect, FarRect, 1)->Apply(Shapes);
BENCHMARK_CAPTURE(Primitive, far_circle, FarCircle, 1)->Apply(Shapes);
BENCHMARK_CAPTURE(Primitive, polygon_roof, Roof, 1)->Apply(Fills);
BENCHMARK_CAPTURE(Primitive, polygon_star, Star, 1)->Apply(Fills);
BENCHMARK_CAPTURE(Primitive, far_polygon, FarPolygon, 1)->Apply(Fills);

}  // namespace

BENCHMARK_MAIN();
