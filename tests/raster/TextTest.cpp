// Tests of the text renderer and of the Windows-1252 conversion.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/raster/Cp1252.h"
#include "platform/raster/TextRenderer.h"

namespace {
constexpr TColor Ink = 0x123456;
constexpr TColor Paper = 0xFFFFFF;
constexpr TColor Back = 0xC08040;
// These are 64-bit values although two of them are 32-bit limits, so that
// FarCoordinatesDrawNothingAndCostNothing can put both kinds of extreme in one table of 64-bit
// positions.
constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();

// A surface whose pixels all differ from each other and from the colours drawn.
TSurface Patterned(std::int32_t width, std::int32_t height) {
  TSurface surface(width, height);
  // Column and row fill separate bytes, so pixels stay distinct only up to a width of 256: x = 3,
  // y = 2 gives 0x800203.
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x) surface.Row(y)[x] = 0x800000 + (y << 8) + x;
  return surface;
}

// Records every change a surface reports.
struct TChanges {
  explicit TChanges(TSurface& surface) {
    // The callback holds this object's address, so the recorder must stay where it is and outlive
    // the last drawing on the surface.
    surface.OnChange = [this](const TRect& rect) { Rects.push_back(rect); };
  }
  std::vector<TRect> Rects;
};

class TextTest : public testing::Test {
 protected:
  static const TTextRenderer& Font() { return TTextRenderer::Default(); }

  // The glyph pixels of one character drawn alone, as rows of '#' and '.'.
  static std::string Picture(unsigned char byte) {
    // The margin of a row above and below and of four columns on the left lets pixels outside the
    // character's cell show up too. Two pictures are equal only if shape and position both agree.
    TSurface surface(24, Font().TextHeight() + 2, Paper);
    Font().Draw(surface, 4, 1, std::string(1, static_cast<char>(byte)), Ink, std::nullopt);
    std::string picture;
    for (std::int32_t y = 0; y < surface.Height(); ++y) {
      for (std::int32_t x = 0; x < surface.Width(); ++x)
        picture += surface.Pixel(x, y) == Ink ? '#' : '.';
      picture += '\n';
    }
    return picture;
  }

  static bool SamePixels(const TSurface& a, const TSurface& b) {
    // The loops run over the size of a, so b must be at least as large; the tests pass surfaces of
    // equal size.
    for (std::int32_t y = 0; y < a.Height(); ++y)
      for (std::int32_t x = 0; x < a.Width(); ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
  }
};

TEST_F(TextTest, EmptyTextHasNoWidthAndDrawsNothing) {
  EXPECT_EQ(Font().TextWidth(""), 0);
  TSurface surface = Patterned(40, 20);
  // The copy is taken before the recorder is attached, so it holds the untouched pattern and no
  // callback.
  const TSurface before = surface;
  TChanges changes(surface);
  Font().Draw(surface, 2, 2, "", Ink, Back);
  EXPECT_TRUE(SamePixels(surface, before));
  EXPECT_TRUE(changes.Rects.empty());
}

TEST_F(TextTest, WidthsAreSumsOfPositiveAdvances) {
  std::string everyByte;
  std::int64_t sum = 0;
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_GT(Font().TextWidth(one), 0) << "byte " << byte;
    sum += Font().TextWidth(one);
    everyByte += one;
  }
  // A string of all 256 bytes must be as wide as its parts together, so no byte may act as a
  // control code that changes the layout.
  EXPECT_EQ(Font().TextWidth(everyByte), sum);
  EXPECT_EQ(Font().TextWidth("ab"), Font().TextWidth("a") + Font().TextWidth("b"));
  // The cut falls between A and T, a pair that kerning would pull together. Equality here means
  // that a character's advance does not depend on its neighbours.
  EXPECT_EQ(Font().TextWidth("AVATAR To"), Font().TextWidth("AVA") + Font().TextWidth("TAR To"));
}

TEST_F(TextTest, BackgroundFillsExactlyTheBoxOfTheText) {
  const std::string text = "Hallo Welt";
  // Right and bottom are exclusive: a text 50 pixels wide drawn at x = 5 covers columns 5 to 54,
  // and column 55 must still be paper.
  const TRect box = {5, 4, 5 + Font().TextWidth(text), 4 + Font().TextHeight()};
  TSurface surface(100, 30, Paper);
  TChanges changes(surface);
  Font().Draw(surface, box.Left, box.Top, text, Ink, Back);
  int inked = 0;
  for (std::int32_t y = 0; y < surface.Height(); ++y) {
    for (std::int32_t x = 0; x < surface.Width(); ++x) {
      const TColor pixel = surface.Pixel(x, y);
      const bool inside = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
      if (!inside) {
        EXPECT_EQ(pixel, Paper) << x << "," << y;
      } else if (pixel == Ink) {
        ++inked;
      } else {
        EXPECT_EQ(pixel, Back) << x << "," << y;
      }
    }
  }
  // Without this count a box filled with background and no letters would pass the loop above.
  EXPECT_GT(inked, 20);
  // The whole text is reported as one change, not one per character.
  EXPECT_EQ(changes.Rects, std::vector<TRect>{box});
}

TEST_F(TextTest, WithoutBackgroundOnlyGlyphPixelsChangeAndTakeExactlyTheColour) {
  const std::string text = "Quax \xC4gypten";
  // This drawing serves as the mask: wherever it shows ink, the text has a glyph pixel. The
  // transparent drawing at the same position is then checked against it.
  TSurface opaque(100, 30, Paper);
  Font().Draw(opaque, 3, 5, text, Ink, Back);
  TSurface clear = Patterned(100, 30);
  const TSurface before = clear;
  TChanges changes(clear);
  // The unused top byte of the colour is no part of the pixel.
  Font().Draw(clear, 3, 5, text, 0xFF000000 | Ink, std::nullopt);
  TRect inked;
  for (std::int32_t y = 0; y < clear.Height(); ++y) {
    for (std::int32_t x = 0; x < clear.Width(); ++x) {
      const bool glyph = opaque.Pixel(x, y) == Ink;
      EXPECT_EQ(clear.Pixel(x, y), glyph ? Ink : before.Pixel(x, y)) << x << "," << y;
      // The union of one-pixel rectangles is the tightest box around the glyph pixels, and that is
      // the one change expected. A pixel at (7, 9) adds {7, 9, 8, 10}.
      if (glyph) inked = inked.Union({x, y, x + 1, y + 1});
    }
  }
  EXPECT_EQ(changes.Rects, std::vector<TRect>{inked});
}

TEST_F(TextTest, EveryGlyphLiesWithinTheRowsOfItsCell) {
  for (int byte = 0; byte < 256; ++byte) {
    // With 20 free rows above the cell and more below it, a glyph that sticks out leaves ink on
    // the surface instead of being clipped away unseen.
    TSurface surface(40, 60, Paper);
    Font().Draw(surface, 10, 20, std::string(1, static_cast<char>(byte)), Ink, std::nullopt);
    for (std::int32_t y = 0; y < surface.Height(); ++y)
      for (std::int32_t x = 0; x < surface.Width(); ++x)
        if (surface.Pixel(x, y) == Ink) {
          EXPECT_GE(y, 20) << "byte " << byte;
          EXPECT_LT(y, 20 + Font().TextHeight()) << "byte " << byte;
        }
  }
}

TEST_F(TextTest, ClippedTextShowsTheSamePixelsAsUnclipped) {
  const std::string text = "J\xE4gerzaun Kyff";
  TSurface whole(200, 60, Paper);
  Font().Draw(whole, 70, 20, text, Ink, Back);
  // Windows of the whole picture, cut at every side of the text.
  const TPoint corners[] = {{0, 0},    {40, 22},  {60, 10}, {71, 0},
                            {100, 25}, {150, 28}, {60, 30}, {140, 10}};
  for (const TPoint corner : corners) {
    TSurface part(30, 12, Paper);
    // Shifting the text by the corner makes part's (0, 0) the corner's pixel in whole. Corner (60,
    // 10) puts the text at (10, 10), so just its top two rows fit into the 12 rows; corner (71, 0)
    // puts it at (-1, 20), below the window.
    Font().Draw(part, 70 - corner.X, 20 - corner.Y, text, Ink, Back);
    for (std::int32_t y = 0; y < part.Height(); ++y)
      for (std::int32_t x = 0; x < part.Width(); ++x)
        ASSERT_EQ(part.Pixel(x, y), whole.Pixel(corner.X + x, corner.Y + y))
            << "window at " << corner.X << "," << corner.Y << " pixel " << x << "," << y;
  }
}

TEST_F(TextTest, FarCoordinatesDrawNothingAndCostNothing) {
  // The text is long enough that visiting each character for each place would show in the running
  // time.
  const std::string text(100000, 'W');
  const std::int64_t places[][2] = {{Int32Min, 0},
                                    {Int32Max, 0},
                                    {0, Int32Min},
                                    {0, Int32Max},
                                    {Int64Min, 0},
                                    {Int64Max, 0},
                                    {0, Int64Min},
                                    {0, Int64Max},
                                    {Int64Min, Int64Min},
                                    {Int64Max, Int64Max},
                                    {-Font().TextWidth(text) - 20, 3},
                                    {64, 3}};
  // The 64-bit extremes catch position arithmetic that overflows, such as adding the text's width
  // to Int64Max. The last two places are near misses: one text ends 20 columns left of the
  // surface, the other starts at column 64, just past the last column, 63.
  for (const auto& place : places) {
    TSurface surface = Patterned(64, 20);
    const TSurface before = surface;
    TChanges changes(surface);
    Font().Draw(surface, place[0], place[1], text, Ink, Back);
    Font().Draw(surface, place[0], place[1], text, Ink, std::nullopt);
    EXPECT_TRUE(SamePixels(surface, before)) << place[0] << "," << place[1];
    EXPECT_TRUE(changes.Rects.empty()) << place[0] << "," << place[1];
  }
}

TEST_F(TextTest, TheEndOfALongTextIsLaidOutLikeTheEndAlone) {
  const std::string tail = " Ende";
  const std::string text = std::string(1000000, 'o') + tail;
  TSurface alone(60, 20, Paper);
  Font().Draw(alone, 0, 2, tail, Ink, Back);
  TSurface whole(60, 20, Paper);
  // The start is minus the width of all the o's, so the tail begins at column 0 as it does alone.
  // Were an o 6 pixels wide, x would be -6000000; an error of a single pixel in the sum would
  // shift the tail and fail the comparison.
  Font().Draw(whole, Font().TextWidth(tail) - Font().TextWidth(text), 2, text, Ink, Back);
  EXPECT_TRUE(SamePixels(whole, alone));
}

TEST_F(TextTest, Cp1252CharactersHaveTheirOwnGlyphs) {
  const std::string missing = Picture(0x1D);
  // Checked first, since the comparisons below mean little if the reference picture is blank.
  ASSERT_NE(missing.find('#'), std::string::npos) << "the missing-glyph box has no pixels";
  const std::string undefined = "\x81\x8D\x8F\x90\x9D";
  // Starts after the space, 0x20, which is blank and would fail the check for ink.
  for (int byte = 0x21; byte < 256; ++byte) {
    // DEL and the no-break space have no picture of their own.
    if (byte == 0x7F || byte == 0xA0 ||
        undefined.find(static_cast<char>(byte)) != std::string::npos)
      continue;
    const std::string picture = Picture(static_cast<unsigned char>(byte));
    EXPECT_NE(picture.find('#'), std::string::npos) << "byte " << byte;
    EXPECT_NE(picture, missing) << "byte " << byte;
  }
  // An a with umlaut must not fall back to the plain letter.
  EXPECT_NE(Picture(0xE4), Picture('a'));
  // The undefined bytes and the control codes the kit passes on show the missing-glyph box.
  for (const char byte : undefined + "\x1E\x1F")
    EXPECT_EQ(Picture(static_cast<unsigned char>(byte)), missing) << "byte " << int{byte};
}

TEST(Cp1252Test, ConvertsBothWays) {
  // The pairs cover ASCII, bytes whose code point differs from their value (0x80 is the euro
  // sign), Latin-1 letters that keep their value, and the undefined 0x81, which maps to U+0081 and
  // back.
  const struct {
    unsigned char Byte;
    char32_t CodePoint;
  } pairs[] = {{0x41, U'A'},      {0x80, U'\u20AC'}, {0x8A, U'\u0160'}, {0x9F, U'\u0178'},
               {0xE4, U'\u00E4'}, {0xFF, U'\u00FF'}, {0x81, U'\u0081'}, {0x00, U'\0'}};
  for (const auto& pair : pairs) {
    EXPECT_EQ(Cp1252ToUnicode(pair.Byte), pair.CodePoint) << int{pair.Byte};
    EXPECT_EQ(UnicodeToCp1252(pair.CodePoint), pair.Byte) << int{pair.Byte};
  }
  // A full round trip also shows that no two bytes share a code point.
  for (int byte = 0; byte < 256; ++byte)
    EXPECT_EQ(UnicodeToCp1252(Cp1252ToUnicode(static_cast<unsigned char>(byte))), byte);
  // U+0080 and U+009F have no byte, because 0x80 and 0x9F stand for U+20AC and U+0178. The result
  // -1 lies outside 0 to 255, so it cannot be confused with the byte 0xFF.
  for (const char32_t codePoint : {U'\u0080', U'\u009F', U'\u0100', U'\uFFFD', U'\U0001F600'})
    EXPECT_EQ(UnicodeToCp1252(codePoint), -1) << std::hex << std::uint32_t{codePoint};
}
}  // namespace
