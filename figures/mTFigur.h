// The figure base: an outline on the screen window that draws itself with a coloured pen of its
// own, always in toggle mode, so that drawing it once more removes it. Every change is hide,
// change one thing, draw.
#pragma once

#include <cstdint>

#include "kit/mMalorix.h"

class TFigur : public TObject {
 public:
  // Draws the outline once, placed by the pen's present position, in its colour and line width.
  virtual void Draw() = 0;
  // Whether the point lies inside or on the figure, judged from the pen's present position.
  virtual bool Contains(double x, double y) = 0;

  void Highlight();
  void Unhighlight();
  void MoveTo(double x, double y);
  void MoveBy(double dx, double dy);
  void Hide();
  // A colour number 0 to 12 or a colour value, as the coloured pen takes it.
  void SetColor(std::int32_t color);
  void SetSize(double size);
  double XPosition();
  double YPosition();

  // Create and Release reach the concrete figure here: Construct() runs AfterConstruction once
  // the concrete object is complete, and releasing it runs BeforeDestruction while it still is.
  // Create ends with the concrete Draw; Release begins with Hide, which is that same Draw.
  void AfterConstruction() override;
  void BeforeDestruction() override;

 protected:
  // Create, the steps before the first drawing: a new pen in toggle mode, width 1, at (x, y).
  TFigur(double x, double y, double size);

  TOwned<Buntstift> Pen;
  double Size;
};
