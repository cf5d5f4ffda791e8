// The text renderer: each glyph of the built-in set is a list of horizontal runs of pixels that
// drawing copies into the surface, so that every pixel is either the font colour or untouched.
#include "TextRenderer.h"

#include <algorithm>
#include <limits>

#include "GlyphSet.h"
#include "SpanWriter.h"

TTextRenderer& TTextRenderer::Default() {
  static TTextRenderer renderer(BuiltInGlyphs);
  return renderer;
}

std::int64_t TTextRenderer::Advance(std::string_view text) const {
  std::int64_t width = 0;
  for (const unsigned char byte : text) width += glyphs_.Glyphs[byte].Advance;
  return width;
}

std::int32_t TTextRenderer::TextWidth(std::string_view text) const {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(Advance(text), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t TTextRenderer::TextHeight() const {
  return glyphs_.Height;
}

void TTextRenderer::Draw(TSurface& surface, std::int64_t x, std::int64_t y, std::string_view text,
                         TColor color, std::optional<TColor> background) const {
  // Each test is written so that it cannot overflow, wherever x and y lie.
  const std::int64_t pastRight = std::int64_t{surface.Width()} - glyphs_.InkLeftMost;
  if (text.empty() || x >= pastRight || y >= surface.Height() || y <= -glyphs_.Height) return;
  TSpanWriter out(surface, background.value_or(color), pmCopy);
  if (background) {
    const std::int64_t right = x + Advance(text);
    const std::int64_t bottom = std::min<std::int64_t>(y + glyphs_.Height, surface.Height());
    for (std::int64_t row = std::max<std::int64_t>(y, 0); row < bottom; ++row)
      out.Span(row, x, right);
    out.SetColor(color);
  }
  std::int64_t pen = x;
  for (const unsigned char byte : text) {
    if (pen >= pastRight) break;  // the pen only moves right: the rest is off the surface
    const TGlyph& glyph = glyphs_.Glyphs[byte];
    if (pen + glyph.InkRight > 0) {
      const TGlyphRun* run = glyphs_.Runs + glyph.FirstRun;
      for (const TGlyphRun* end = run + glyph.RunCount; run != end; ++run)
        out.Span(y + run->Row, pen + run->Left, pen + run->Right);
    }
    pen += glyph.Advance;
  }
}
