// Text onto a surface: 8-bit Windows-1252 strings drawn with the kit's built-in glyphs (DejaVu Sans
// at the size of a small desktop UI font unless the build chose another face, rendered at build
// time), the same on every backend and with no font needed at run time. The glyphs are composed
// into the surface here; nothing else draws text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Surface.h"

struct TGlyphSet;

class TTextRenderer {
 public:
  // The renderer with the built-in glyphs.
  static TTextRenderer& Default();

  // The advance width of the text in pixels: the sum of its characters' advances, no kerning.
  std::int32_t TextWidth(std::string_view text) const;
  // The height of one line's character cells in pixels.
  std::int32_t TextHeight() const;

  // Draws the text with its cells' top-left corner at (x, y), glyph pixels in exactly the colour.
  // With a background colour the cells (TextWidth by TextHeight) are filled with it first; without
  // one they keep what is under them. Reports the change to the surface once.
  void Draw(TSurface& surface, std::int64_t x, std::int64_t y, std::string_view text, TColor color,
            std::optional<TColor> background) const;

 private:
  explicit TTextRenderer(const TGlyphSet& glyphs) : glyphs_(glyphs) {}
  std::int64_t Advance(std::string_view text) const;
  const TGlyphSet& glyphs_;
};
