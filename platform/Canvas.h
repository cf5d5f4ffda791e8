// The canvas of a form: the platform's drawing calls onto the form's pixel surface, with one
// current position, a pen, a brush and a font.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "Graphics.h"
#include "raster/Surface.h"

class TCanvas {
 public:
  explicit TCanvas(TSurface& surface) : surface_(surface) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen& Pen() { return pen_; }
  TBrush& Brush() { return brush_; }
  TFont& Font() { return font_; }

  // The current position; nothing is drawn.
  void MoveTo(std::int32_t x, std::int32_t y) { penPos_ = {x, y}; }
  TPoint PenPos() const { return penPos_; }
  // A line in the pen from the current position, first pixel drawn, last left out.
  void LineTo(std::int32_t x, std::int32_t y);
  // LineTo, and then its last pixel set to the colour as SetPixel sets it: one change.
  void LineToWithEnd(std::int32_t x, std::int32_t y, TColor end);
  // Outline in the pen, inside in the brush; right and bottom exclusive.
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  // The inside of the closed polygon through the points (even-odd rule) in the brush, in the pen's
  // mode; no outline is drawn. A pixel belongs to it when its centre lies inside.
  void FillPolygon(std::span<const TPoint> points);

  // Reading outside the surface yields clInvalid.
  TColor Pixel(std::int32_t x, std::int32_t y) const;
  // The pixel takes exactly the colour; the pen mode does not apply.
  void SetPixel(std::int32_t x, std::int32_t y, TColor color);

  // The text (UTF-8, or Windows-1252 when not valid UTF-8) in the font colour and size with its
  // top-left corner at (x, y); the cells are filled with the brush colour first while the brush
  // is solid. The pen mode does not apply. The current position then moves to the end of the
  // text.
  void TextOut(std::int32_t x, std::int32_t y, const std::string& text);
  std::int32_t TextWidth(const std::string& text) const;
  std::int32_t TextHeight(const std::string& text) const;

  TSurface& Surface() { return surface_; }

 private:
  TSurface& surface_;
  TPen pen_;
  TBrush brush_;
  TFont font_;
  TPoint penPos_;
};
