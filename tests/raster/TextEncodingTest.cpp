// Tests of how the renderer reads a text's bytes: valid UTF-8 as its characters, anything else as
// Windows-1252 with today's pixels, and the box for what the code page lacks.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/raster/GlyphSet.h"
#include "platform/raster/TextEncoding.h"
#include "platform/raster/TextRenderer.h"

namespace {
constexpr TColor Ink = 0x123456;
constexpr TColor Back = 0xC08040;

// The text drawn at the size, as pixels to compare; on a background unless told.
std::vector<TColor> Drawn(const std::string& text, std::int32_t size,
                          std::optional<TColor> background = Back) {
  const TTextRenderer& font = TTextRenderer::Sized(size);
  TSurface surface(400, 60, 0xFFFFFF);
  font.Draw(surface, 3, 2, text, Ink, background);
  std::vector<TColor> pixels;
  for (std::int32_t y = 0; y < surface.Height(); ++y)
    pixels.insert(pixels.end(), surface.Row(y), surface.Row(y) + surface.Width());
  return pixels;
}

// The text drawn byte by byte: a single byte of 0x80 or more is never UTF-8, so each is drawn as
// its Windows-1252 character, as every text was before UTF-8 was read. Without a background,
// since one glyph's cells would cover the ink that the one before reaches into them with.
std::vector<TColor> DrawnByteByByte(const std::string& text, std::int32_t size) {
  const TTextRenderer& font = TTextRenderer::Sized(size);
  TSurface surface(400, 60, 0xFFFFFF);
  std::int64_t x = 3;
  for (const char byte : text) {
    font.Draw(surface, x, 2, std::string(1, byte), Ink, std::nullopt);
    x += font.TextWidth(std::string(1, byte));
  }
  std::vector<TColor> pixels;
  for (std::int32_t y = 0; y < surface.Height(); ++y)
    pixels.insert(pixels.end(), surface.Row(y), surface.Row(y) + surface.Width());
  return pixels;
}

constexpr std::int32_t Sizes[] = {14, 24, 48};

TEST(TextEncodingTest, Utf8AndWindows1252GiveTheSamePixels) {
  const struct {
    const char* Utf8;
    const char* Cp1252;
  } cases[] = {
      {"Gr\xC3\xB6\xC3\x9Fte", "Gr\xF6\xDFte"},
      {"5 \xE2\x82\xAC", "5 \x80"},                                            // the euro sign
      {"\xC5\xA0\xC5\x93 \xE2\x80\x9Ehi\xE2\x80\x9C", "\x8A\x9C \x84hi\x93"},  // 0x80..0x9F
      {"\xC3\xBF\xC2\xA0\xC2\xA9", "\xFF\xA0\xA9"},                            // Latin-1's range
      {"\xC2\x81", "\x81"},  // a C1 control: the byte the code page leaves undefined
      {"Hallo", "Hallo"},
  };
  for (const auto& c : cases)
    for (const std::int32_t size : Sizes) {
      EXPECT_EQ(Drawn(c.Utf8, size), Drawn(c.Cp1252, size)) << c.Cp1252 << " at " << size;
      EXPECT_EQ(TTextRenderer::Sized(size).TextWidth(c.Utf8),
                TTextRenderer::Sized(size).TextWidth(c.Cp1252));
    }
}

TEST(TextEncodingTest, TextsThatAreNotUtf8KeepTheirWindows1252Pixels) {
  const char* const cases[] = {
      "Gr\xF6\xDFte",
      "\xC3",                  // cut short
      "\xC3\xA4\xFC",          // valid, then not
      "\xA4",                  // a lone continuation byte
      "\xC0\xAF",              // overlong
      "\xE0\x80\xAF",          // overlong
      "\xED\xA0\x80",          // a surrogate
      "\xF4\x90\x80\x80",      // past U+10FFFF
      "\xF8\x88\x80\x80\x80",  // five bytes
      "\xFF\xFE",
  };
  for (const char* text : cases) {
    EXPECT_FALSE(IsUtf8(text)) << text;
    for (const std::int32_t size : Sizes)
      EXPECT_EQ(Drawn(text, size, std::nullopt), DrawnByteByByte(text, size))
          << text << " at " << size;
  }
}

TEST(TextEncodingTest, AWindows1252TextThatIsValidUtf8IsReadAsUtf8) {
  // "Ã¤" in Windows-1252 is "ä" in UTF-8: the rule says UTF-8.
  EXPECT_EQ(Drawn("\xC3\xA4", 14), Drawn("\xE4", 14));
  EXPECT_NE(Drawn("\xC3\xA4", 14, std::nullopt), DrawnByteByByte("\xC3\xA4", 14));
}

TEST(TextEncodingTest, CharactersTheCodePageLacksShowTheMissingGlyphBox) {
  // An arrow, a Cyrillic letter, and one beyond 16 bits: each the box, as wide as the box.
  const TTextRenderer& font = TTextRenderer::Default();
  const std::int32_t box = BuiltInGlyphs.front().Glyphs[MissingGlyph].Advance;
  ASSERT_GT(BuiltInGlyphs.front().Glyphs[MissingGlyph].RunCount, 0u);
  for (const char* text : {"\xE2\x86\x92", "\xD0\x96", "\xF0\x9F\x98\x80"}) {
    EXPECT_EQ(font.TextWidth(text), box) << text;
    for (const std::int32_t size : Sizes)
      EXPECT_EQ(Drawn(text, size), Drawn("\xE2\x86\x92", size)) << text << " at " << size;
  }
  // Between characters it has, it takes its own place.
  EXPECT_EQ(font.TextWidth("a\xE2\x86\x92"
                           "b"),
            font.TextWidth("ab") + box);
  EXPECT_NE(Drawn("\xE2\x86\x92", 14), Drawn("?", 14));
}

TEST(TextEncodingTest, ConversionsToUtf8AndCodePoints) {
  EXPECT_EQ(TextAsUtf8("Gr\xF6\xDF"
                       "e \x80"),
            "Gr\xC3\xB6\xC3\x9F"
            "e \xE2\x82\xAC");
  EXPECT_EQ(TextAsUtf8("\xE2\x86\x92"), "\xE2\x86\x92");
  EXPECT_EQ(TextAsUtf8("\x81"), "\xC2\x81");
  EXPECT_EQ(TextCodePoints("\xF0\x9F\x98\x80!"), U"\U0001F600!");
  EXPECT_EQ(TextCodePoints("\xF0\x9F\x98!"), U"\u00F0\u0178\u02DC!");
  for (const char32_t codePoint : {U'\0', U'\u007F', U'\u0080', U'\u07FF', U'\u0800', U'\uFFFF',
                                   U'\U00010000', U'\U0010FFFF'}) {
    std::string utf8;
    AppendUtf8(utf8, codePoint);
    EXPECT_TRUE(IsUtf8(utf8)) << std::uint32_t{codePoint};
    EXPECT_EQ(TextCodePoints(utf8), std::u32string(1, codePoint)) << std::uint32_t{codePoint};
  }
}
}  // namespace
