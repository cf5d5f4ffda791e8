// The rectangle: its position is the top-left corner, its size the height, and it has a width
// of its own that a change of size keeps.
#pragma once

#include "mTFigur.h"

class TRechteck : public TFigur {
 public:
  // The height is the third argument, the width the fourth.
  static TOwned<TRechteck> Create(double x, double y, double size, double width);

  void Draw() override;
  bool Contains(double x, double y) override;

  // Width is in place before the first drawing, which comes after construction.
  TRechteck(double x, double y, double size, double width) : TFigur(x, y, size), Width(width) {}

 protected:
  double Width;
};
