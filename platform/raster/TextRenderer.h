// Text onto a surface: 8-bit Windows-1252 strings drawn with a system font found through
// fontconfig (DejaVu Sans by default) and rendered by FreeType at the size of a small desktop UI
// font. The glyphs are composed into the surface here; nothing else draws text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Surface.h"

class TTextRenderer {
 public:
  // The renderer with the default font, made on first use. If no usable font is found it prints
  // one clear line on stderr and ends the process with exit code 1.
  static TTextRenderer& Default();

  // Finds and loads the face of a fontconfig pattern ("DejaVu Sans"); nullopt and a reason when
  // nothing usable is found.
  static std::optional<TTextRenderer> Load(const std::string& pattern, std::string& error);

  TTextRenderer(TTextRenderer&&) noexcept;
  TTextRenderer& operator=(TTextRenderer&&) noexcept;
  ~TTextRenderer();

  // The advance width of the text in pixels.
  std::int32_t TextWidth(std::string_view text) const;
  // The height of one line's character cells in pixels.
  std::int32_t TextHeight() const;

  // Draws the text with its cells' top-left corner at (x, y). With a background colour the cells
  // are filled with it first; without one they keep what is under them. Reports the change.
  void Draw(TSurface& surface, std::int64_t x, std::int64_t y, std::string_view text,
            TColor color, std::optional<TColor> background) const;

 private:
  struct TImpl;
  explicit TTextRenderer(TImpl* impl);
  TImpl* impl_;
};
