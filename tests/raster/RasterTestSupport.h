// What the rasteriser's shape tests share: the colours they draw in, a background that hides no
// mistake, every brush style, and the cases and fixture of their toggling tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "platform/raster/Raster.h"

constexpr TColor PenColor = 0x123456;
constexpr TColor BrushColor = 0x0000FF;
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

inline std::vector<TColor> Pixels(const TSurface& s) {
  std::vector<TColor> pixels;
  for (std::int32_t y = 0; y < s.Height(); ++y)
    pixels.insert(pixels.end(), s.Row(y), s.Row(y) + s.Width());
  return pixels;
}

// A background where every pixel differs from its neighbours, so that no mistake hides in it.
inline TSurface Speckled(std::int32_t width, std::int32_t height) {
  TSurface s(width, height);
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x)
      s.Row(y)[x] =
          (static_cast<TColor>(x) * 0x9E3779B1u ^ static_cast<TColor>(y) * 0x85EBCA77u) & ColorMask;
  return s;
}

inline constexpr TBrushStyle AllStyles[] = {bsClear,     bsSolid,     bsHorizontal, bsVertical,
                                            bsFDiagonal, bsBDiagonal, bsCross,      bsDiagCross};

struct TToggleCase {
  std::int32_t Width;
  TBrushStyle Style;
};

// Every brush style with each of the given pen widths.
inline std::vector<TToggleCase> ToggleCases(std::initializer_list<std::int32_t> widths) {
  std::vector<TToggleCase> cases;
  for (const std::int32_t width : widths)
    for (const TBrushStyle style : AllStyles) cases.push_back({width, style});
  return cases;
}

inline std::string ToggleCaseName(const testing::TestParamInfo<TToggleCase>& info) {
  return "w" + std::to_string(info.param.Width) + "_style" + std::to_string(info.param.Style);
}

// The pen and brush of the case at hand.
class TToggleTest : public testing::TestWithParam<TToggleCase> {
 protected:
  TRasterPen Pen(TPenMode mode) const { return {PenColor, GetParam().Width, mode}; }
  TRasterBrush Brush() const { return {BrushColor, GetParam().Style}; }
};
