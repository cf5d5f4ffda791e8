// Brush fills: solid, or one of the six 8x8 hatch patterns. The patterns repeat from the surface's
// origin, not from the shape, so that neighbouring shapes' hatches line up.
#include <array>

#include "Raster.h"

namespace {

using TPattern = std::array<std::uint8_t, 8>;

// Turns eight rows of '#' and '.' into masks: bit k set when column k (mod 8) is a hatch pixel.
constexpr TPattern Pattern(const std::array<const char*, 8>& rows) {
  TPattern pattern{};
  for (std::size_t y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (rows[y][x] == '#') pattern[y] |= static_cast<std::uint8_t>(1u << x);
  return pattern;
}

// Indexed by style - bsHorizontal.
constexpr std::array<TPattern, 6> Hatches = {
    Pattern({"........", "........", "........", "########",  //
             "........", "........", "........", "........"}),
    Pattern({"....#...", "....#...", "....#...", "....#...",  //
             "....#...", "....#...", "....#...", "....#..."}),
    Pattern({"#.......", ".#......", "..#.....", "...#....",  //
             "....#...", ".....#..", "......#.", ".......#"}),
    Pattern({".......#", "......#.", ".....#..", "....#...",  //
             "...#....", "..#.....", ".#......", "#......."}),
    Pattern({"....#...", "....#...", "....#...", "########",  //
             "....#...", "....#...", "....#...", "....#..."}),
    Pattern({"#......#", ".#....#.", "..#..#..", "...##...",  //
             "...##...", "..#..#..", ".#....#.", "#......#"}),
};

}  // namespace

std::uint8_t BrushRowMask(const TRasterBrush& brush, std::int64_t y) {
  if (brush.Style == bsSolid) return 0xFF;
  const std::size_t style = static_cast<std::size_t>(brush.Style - bsHorizontal);
  // bsClear, and any style beyond the hatches, fills nothing.
  return style < Hatches.size() ? Hatches[style][y & 7] : 0;
}

void FillBrushSpan(TSpanWriter& out, const TRasterBrush& brush, std::int64_t y, std::int64_t x0,
                   std::int64_t x1) {
  if (brush.Style == bsClear) return;
  out.SetColor(brush.Color);
  FillMaskedSpan(out, BrushRowMask(brush, y), y, x0, x1);
}
