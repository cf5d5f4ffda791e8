// Text onto a surface: the kit's texts (UTF-8, or Windows-1252 bytes when not valid UTF-8: see
// TextEncoding.h) drawn with the kit's built-in glyphs (DejaVu Sans unless the build chose another
// face, at several sizes, rendered at build time), the same on every backend and with no font
// needed at run time. A character Windows-1252 lacks shows as the face's missing-glyph box. The
// glyphs are composed into the surface here; nothing else draws text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Surface.h"

struct TGlyphSet;

class TTextRenderer {
 public:
  // The renderer of the default size: that of a small desktop UI font.
  static const TTextRenderer& Default();
  // The renderer of the built-in size whose cells are nearest to the pixels high, the smaller of
  // two as near: any height up to the smallest gives the smallest, any past the largest the
  // largest.
  static const TTextRenderer& Sized(std::int32_t pixels);

  // The advance width of the text in pixels: the sum of its characters' advances, no kerning.
  std::int32_t TextWidth(std::string_view text) const;
  std::int32_t TextWidth(std::u32string_view codePoints) const;
  // The height of one line's character cells in pixels.
  std::int32_t TextHeight() const;

  // Draws the text with its cells' top-left corner at (x, y), glyph pixels in exactly the colour.
  // With a background colour the cells (TextWidth by TextHeight) are filled with it first; without
  // one they keep what is under them. Reports the change to the surface once.
  void Draw(TSurface& surface, std::int64_t x, std::int64_t y, std::string_view text, TColor color,
            std::optional<TColor> background) const;
  void Draw(TSurface& surface, std::int64_t x, std::int64_t y, std::u32string_view codePoints,
            TColor color, std::optional<TColor> background) const;

  explicit TTextRenderer(const TGlyphSet& glyphs) : glyphs_(glyphs) {}

 private:
  // Each calls a visitor with the glyphs of a text in order, as long as it returns true.
  template <typename TEachGlyph>
  std::int64_t Advance(const TEachGlyph& eachGlyph) const;
  template <typename TEachGlyph>
  void DrawGlyphs(TSurface& surface, std::int64_t x, std::int64_t y, const TEachGlyph& eachGlyph,
                  TColor color, std::optional<TColor> background) const;
  const TGlyphSet& glyphs_;
};
