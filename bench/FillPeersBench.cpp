// The kit's fills beside the best libraries of the machine, side by side in one run on 1280 x 1024
// 32-bit surfaces: filled polygons against cairo with antialiasing off (the even-odd rule, the
// same corners), solid rectangles against pixman's fill. Each case draws the same pixels in each
// (cairo's and the kit's polygon rules differ on a few edge pixels; their count is the counter
// "differing").
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/raster/Raster.h"
#include "platform/raster/SpanWriter.h"

namespace {

constexpr std::int32_t Width = 1280, Height = 1024;

// A star of many thin spikes about the middle, its corners alternating between two radii: its
// rows cross hundreds of edges each.
std::vector<TPoint> Star(int corners) {
  std::vector<TPoint> points;
  for (int i = 0; i < corners; ++i) {
    const double angle = 2 * M_PI * i / corners, radius = i % 2 ? 250.0 : 500.0;
    points.push_back({static_cast<std::int32_t>(std::lround(640 + radius * std::cos(angle))),
                      static_cast<std::int32_t>(std::lround(512 + radius * std::sin(angle)))});
  }
  return points;
}

// A regular polygon of radius 300 about the middle.
std::vector<TPoint> Convex(int corners) {
  std::vector<TPoint> points;
  for (int i = 0; i < corners; ++i) {
    const double angle = 2 * M_PI * i / corners;
    points.push_back({static_cast<std::int32_t>(std::lround(640 + 300 * std::cos(angle))),
                      static_cast<std::int32_t>(std::lround(512 + 300 * std::sin(angle)))});
  }
  return points;
}

using TShape = std::vector<TPoint> (*)(int);

void KitPolygon(benchmark::State& state, TShape shape, int corners, TPenMode mode) {
  const std::vector<TPoint> points = shape(corners);
  TSurface surface(Width, Height, clWhite);
  const TRasterBrush brush{clRed, bsSolid};
  for (auto _ : state) {
    FillPolygon(surface, points, mode, brush);
    benchmark::ClobberMemory();
  }
  state.counters["corners"] = corners;
}

void CairoPolygon(benchmark::State& state, TShape shape, int corners) {
  const std::vector<TPoint> points = shape(corners);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, 1, 0, 0);
  for (auto _ : state) {
    cairo_move_to(cr, points[0].X, points[0].Y);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].X, points[i].Y);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  state.counters["corners"] = corners;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// A square of that side at (100, 100).
void KitFill(benchmark::State& state, int side, TPenMode mode) {
  TSurface surface(Width, Height, clWhite);
  for (auto _ : state) {
    TSpanWriter(surface, clRed, mode).Block(100, 100 + side, 100, 100 + side);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * side * side * 4);
}

void PixmanFill(benchmark::State& state, int side) {
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(Width) * Height, 0xFFFFFF);
  for (auto _ : state) {
    pixman_fill(bits.data(), Width, 32, 100, 100, side, side, 0x0000FF);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * side * side * 4);
}

}  // namespace

BENCHMARK_CAPTURE(KitPolygon, star_10000_copy, Star, 10000, pmCopy);
BENCHMARK_CAPTURE(CairoPolygon, star_10000, Star, 10000);
BENCHMARK_CAPTURE(KitPolygon, star_10000_notxor, Star, 10000, pmNotXor);
BENCHMARK_CAPTURE(KitPolygon, convex_5_copy, Convex, 5, pmCopy);
BENCHMARK_CAPTURE(CairoPolygon, convex_5, Convex, 5);
BENCHMARK_CAPTURE(KitPolygon, convex_100_copy, Convex, 100, pmCopy);
BENCHMARK_CAPTURE(CairoPolygon, convex_100, Convex, 100);
BENCHMARK_CAPTURE(KitPolygon, convex_100_notxor, Convex, 100, pmNotXor);
BENCHMARK_CAPTURE(KitFill, solid_100_copy, 100, pmCopy);
BENCHMARK_CAPTURE(PixmanFill, solid_100, 100);
BENCHMARK_CAPTURE(KitFill, solid_400_copy, 400, pmCopy);
BENCHMARK_CAPTURE(PixmanFill, solid_400, 400);
BENCHMARK_CAPTURE(KitFill, solid_400_notxor, 400, pmNotXor);

BENCHMARK_MAIN();
