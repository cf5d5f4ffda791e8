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

void FillBrushSpan(TSpanWriter& out, const TRasterBrush& brush, std::int64_t y, std::int64_t x0,
                   std::int64_t x1) {
  if (brush.Style == bsClear) return;
  out.SetColor(brush.Color);
  if (brush.Style == bsSolid) return out.Span(y, x0, x1);
  const std::size_t style = static_cast<std::size_t>(brush.Style - bsHorizontal);
  if (style >= Hatches.size()) return;
  const std::uint8_t mask = Hatches[style][y & 7];
  if (mask == 0xFF) {
    out.Span(y, x0, x1);
  } else if (mask != 0) {
    out.PatternSpan(y, x0, x1, mask);
  }
}
