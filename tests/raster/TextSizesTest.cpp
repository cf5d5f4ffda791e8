// Tests of the built-in text sizes: their heights, the nearest size for any height asked for,
// and that each size's glyphs keep within their cells and grow with the size.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/raster/GlyphSet.h"
#include "platform/raster/TextRenderer.h"

namespace {
constexpr TColor Ink = 0x123456;
constexpr TColor Paper = 0xFFFFFF;

std::vector<std::int32_t> Heights() {
  std::vector<std::int32_t> heights;
  for (const TGlyphSet& set : BuiltInGlyphs) heights.push_back(set.Height);
  return heights;
}

TEST(TextSizesTest, SixSizesFromTheDefaultToFortyEightPixels) {
  // The default face's cells; the guide lists them.
  EXPECT_EQ(Heights(), (std::vector<std::int32_t>{14, 18, 24, 32, 39, 48}));
  EXPECT_EQ(&TTextRenderer::Sized(14), &TTextRenderer::Default());
  for (const std::int32_t height : Heights())
    EXPECT_EQ(TTextRenderer::Sized(height).TextHeight(), height);
}

TEST(TextSizesTest, AnyHeightGivesTheNearestSizeAndATieTheSmaller) {
  constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
  const struct {
    std::int32_t Asked;
    std::int32_t Height;
  } cases[] = {{Min, 14}, {-5, 14}, {0, 14},  {1, 14},  {15, 14},   {16, 14},
               {17, 18},  {21, 18}, {22, 24}, {28, 24}, {29, 32},   {35, 32},
               {36, 39},  {43, 39}, {44, 48}, {49, 48}, {1000, 48}, {Max, 48}};
  for (const auto& c : cases)
    EXPECT_EQ(TTextRenderer::Sized(c.Asked).TextHeight(), c.Height) << c.Asked;
}

TEST(TextSizesTest, EachSizesGlyphsLieInTheirCellsAndGrowWithTheSize) {
  // Every byte's glyph drawn alone leaves the rows outside its cell untouched.
  std::int32_t lastWidth = 0, lastInk = 0;
  for (const std::int32_t height : Heights()) {
    const TTextRenderer& font = TTextRenderer::Sized(height);
    for (int byte = 1; byte < 256; ++byte) {
      TSurface surface(4 * height, height + 2, Paper);
      font.Draw(surface, height, 1, std::string(1, static_cast<char>(byte)), Ink, std::nullopt);
      for (const std::int32_t y : {0, height + 1})
        for (std::int32_t x = 0; x < surface.Width(); ++x)
          ASSERT_EQ(surface.Pixel(x, y), Paper) << "size " << height << ", byte " << byte;
    }
    // A larger size is wider and has more ink.
    const std::string text = "Wx 5";
    TSurface surface(8 * height, height, Paper);
    font.Draw(surface, 0, 0, text, Ink, std::nullopt);
    std::int32_t ink = 0;
    for (std::int32_t y = 0; y < surface.Height(); ++y)
      for (std::int32_t x = 0; x < surface.Width(); ++x) ink += surface.Pixel(x, y) == Ink;
    EXPECT_GT(font.TextWidth(text), lastWidth) << height;
    EXPECT_GT(ink, lastInk) << height;
    lastWidth = font.TextWidth(text);
    lastInk = ink;
  }
}
}  // namespace
