// The right isosceles triangle: its position is the vertex of the right angle, its size the
// length of each leg; one leg runs to the right, the other upwards.
#pragma once

#include "mTFigur.h"

class TDreieck : public TFigur {
 public:
  static TOwned<TDreieck> Create(double x, double y, double size);

  void Draw() override;
  bool Contains(double x, double y) override;

  TDreieck(double x, double y, double size) : TFigur(x, y, size) {}
};
