// The square: its position is the top-left corner, its size the side.
#pragma once

#include "mTFigur.h"

class TQuadrat : public TFigur {
 public:
  static TOwned<TQuadrat> Create(double x, double y, double size);

  void Draw() override;
  bool Contains(double x, double y) override;

  TQuadrat(double x, double y, double size) : TFigur(x, y, size) {}
};
