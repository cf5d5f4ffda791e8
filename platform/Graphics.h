// The platform's drawing objects: pen, brush and font, with the rules their setters follow.
#pragma once

#include <cstdint>

#include "Types.h"

enum TPenMode : std::uint8_t { pmCopy, pmNotXor };
enum TPenStyle : std::uint8_t { psSolid };

// Numbered as the platform numbers them; 2 to 7 are hatches.
enum TBrushStyle : std::uint8_t {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};

class TPen {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  std::int32_t Width() const { return width_; }
  // A negative width is ignored: the pen keeps the width it had.
  void SetWidth(std::int32_t width) {
    if (width >= 0) width_ = width;
  }
  TPenStyle Style() const { return psSolid; }
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode mode) { mode_ = mode; }
  // Colour, width, style and mode.
  void Assign(const TPen& other) { *this = other; }

 private:
  TColor color_ = clBlack;
  std::int32_t width_ = 1;
  TPenMode mode_ = pmCopy;
};

class TBrush {
 public:
  TColor Color() const { return color_; }
  // Giving a clear brush a colour makes it solid.
  void SetColor(TColor color) {
    color_ = color;
    if (style_ == bsClear) style_ = bsSolid;
  }
  TBrushStyle Style() const { return style_; }
  // Making a brush clear also makes it white.
  void SetStyle(TBrushStyle style) {
    style_ = style;
    if (style == bsClear) color_ = clWhite;
  }
  void Assign(const TBrush& other) { *this = other; }

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
};

// The height of the text's cells that a new font asks for: the kit's default size.
std::int32_t DefaultTextSize();

class TFont {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  // The height of the text's cells asked for; text is drawn in the nearest built-in size.
  std::int32_t Size() const { return size_; }
  void SetSize(std::int32_t pixels) { size_ = pixels; }

 private:
  TColor color_ = clBlack;
  std::int32_t size_ = DefaultTextSize();
};
