// Text onto a surface: 8-bit Windows-1252 strings drawn with a system font found through
// fontconfig (DejaVu Sans by default) and rendered by FreeType at the size of a small desktop UI
// font. The glyphs are composed into the surface here; nothing else draws text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Surface.h"

class TTextRenderer {
 public:
  // The renderer with the default font, made on first use. If no usable font is found it prints
  // one clear line on stderr and ends the process with exit code 1.
  static TTextRenderer& Default();

  // Finds and loads the face of a fontconfig pattern ("DejaVu Sans"), or of a font file when the
  // text holds a '/'; nullopt and a reason when nothing usable is found.
  static std::optional<TTextRenderer> Load(const std::string& pattern, std::string& error);

  TTextRenderer(TTextRenderer&&) noexcept;
  TTextRenderer& operator=(TTextRenderer&&) noexcept;
  ~TTextRenderer();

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
  struct TImpl;
  explicit TTextRenderer(std::unique_ptr<TImpl> impl);
  std::int64_t Advance(std::string_view text) const;
  std::unique_ptr<TImpl> impl_;
};
