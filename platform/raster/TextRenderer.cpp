// The text renderer: each glyph of the built-in set is a list of horizontal runs of pixels that
// drawing copies into the surface, so that every pixel is either the font colour or untouched.
#include "TextRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "GlyphSet.h"
#include "SpanWriter.h"
#include "TextEncoding.h"

namespace {
const std::vector<TTextRenderer>& Renderers() {
  static const std::vector<TTextRenderer> renderers(BuiltInGlyphs.begin(), BuiltInGlyphs.end());
  return renderers;
}

const TGlyph& GlyphOf(const TGlyphSet& glyphs, char32_t codePoint) {
  const int byte = UnicodeToCp1252(codePoint);
  return glyphs.Glyphs[byte < 0 ? MissingGlyph : static_cast<unsigned>(byte)];
}

// The glyphs of a kit text: decoded when it is UTF-8, else one a byte, which needs no lookup.
// Texts are checked and walked in place, with nothing allocated.
auto GlyphsOfText(const TGlyphSet& glyphs, std::string_view text) {
  return [&glyphs, text, utf8 = IsUtf8(text)](const auto& visit) {
    if (utf8) {
      for (std::size_t at = 0; at < text.size();) {
        // ASCII is its own byte in both readings.
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        const TGlyph* glyph = &glyphs.Glyphs[byte];
        if (byte < 0x80) {
          ++at;
        } else {
          glyph = &GlyphOf(glyphs, NextUtf8(text, at));
        }
        if (!visit(*glyph)) return;
      }
    } else {
      for (const unsigned char byte : text)
        if (!visit(glyphs.Glyphs[byte])) return;
    }
  };
}

auto GlyphsOfCodePoints(const TGlyphSet& glyphs, std::u32string_view codePoints) {
  return [&glyphs, codePoints](const auto& visit) {
    for (const char32_t codePoint : codePoints)
      if (!visit(GlyphOf(glyphs, codePoint))) return;
  };
}
}  // namespace

const TTextRenderer& TTextRenderer::Default() {
  return Renderers().front();
}

const TTextRenderer& TTextRenderer::Sized(std::int32_t pixels) {
  const TTextRenderer* nearest = &Renderers().front();
  for (const TTextRenderer& renderer : Renderers())
    if (std::llabs(std::int64_t{renderer.TextHeight()} - pixels) <
        std::llabs(std::int64_t{nearest->TextHeight()} - pixels))
      nearest = &renderer;
  return *nearest;
}

template <typename TEachGlyph>
std::int64_t TTextRenderer::Advance(const TEachGlyph& eachGlyph) const {
  std::int64_t width = 0;
  eachGlyph([&](const TGlyph& glyph) {
    width += glyph.Advance;
    return true;
  });
  return width;
}

std::int32_t TTextRenderer::TextWidth(std::string_view text) const {
  return static_cast<std::int32_t>(std::min<std::int64_t>(
      Advance(GlyphsOfText(glyphs_, text)), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t TTextRenderer::TextWidth(std::u32string_view codePoints) const {
  return static_cast<std::int32_t>(std::min<std::int64_t>(
      Advance(GlyphsOfCodePoints(glyphs_, codePoints)), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t TTextRenderer::TextHeight() const {
  return glyphs_.Height;
}

void TTextRenderer::Draw(TSurface& surface, std::int64_t x, std::int64_t y, std::string_view text,
                         TColor color, std::optional<TColor> background) const {
  if (!text.empty()) DrawGlyphs(surface, x, y, GlyphsOfText(glyphs_, text), color, background);
}

void TTextRenderer::Draw(TSurface& surface, std::int64_t x, std::int64_t y,
                         std::u32string_view codePoints, TColor color,
                         std::optional<TColor> background) const {
  if (!codePoints.empty())
    DrawGlyphs(surface, x, y, GlyphsOfCodePoints(glyphs_, codePoints), color, background);
}

template <typename TEachGlyph>
void TTextRenderer::DrawGlyphs(TSurface& surface, std::int64_t x, std::int64_t y,
                               const TEachGlyph& eachGlyph, TColor color,
                               std::optional<TColor> background) const {
  // Each test is written so that it cannot overflow, wherever x and y lie.
  const std::int64_t pastRight = std::int64_t{surface.Width()} - glyphs_.InkLeftMost;
  if (x >= pastRight || y >= surface.Height() || y <= -glyphs_.Height) return;
  TSpanWriter out(surface, background.value_or(color), pmCopy);
  if (background) {
    out.Block(y, y + glyphs_.Height, x, x + Advance(eachGlyph));
    out.SetColor(color);
  }
  // A glyph wholly on the surface needs no clipping: its pixels go straight in.
  const bool rowsInside = y >= 0 && y + glyphs_.Height <= surface.Height();
  std::int64_t pen = x;
  eachGlyph([&](const TGlyph& glyph) {
    // The pen only moves right: past the surface, the rest is off it too.
    if (pen >= pastRight) return false;
    const TGlyphRun* const first = glyphs_.Runs + glyph.FirstRun;
    const TGlyphRun* const end = first + glyph.RunCount;
    if (first == end || pen + glyph.InkRight <= 0) {
      // blank, or left of the surface
    } else if (rowsInside && pen + glyph.InkLeft >= 0 && pen + glyph.InkRight <= surface.Width()) {
      // The runs are in order of rows: the first and the last give the ink's top and bottom.
      const TRect ink = {static_cast<std::int32_t>(pen + glyph.InkLeft),
                         static_cast<std::int32_t>(y + first->Row),
                         static_cast<std::int32_t>(pen + glyph.InkRight),
                         static_cast<std::int32_t>(y + end[-1].Row + 1)};
      out.ClippedPixels(ink, [&](auto put) {
        for (const TGlyphRun* run = first; run != end; ++run)
          for (std::int64_t column = pen + run->Left; column < pen + run->Right; ++column)
            put(column, y + run->Row);
      });
    } else {
      for (const TGlyphRun* run = first; run != end; ++run)
        out.Span(y + run->Row, pen + run->Left, pen + run->Right);
    }
    pen += glyph.Advance;
    return true;
  });
}
