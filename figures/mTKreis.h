// The circle: its position is the centre, its size the radius.
#pragma once

#include "mTFigur.h"

class TKreis : public TFigur {
 public:
  static TOwned<TKreis> Create(double x, double y, double size);

  void Draw() override;
  bool Contains(double x, double y) override;

  TKreis(double x, double y, double size) : TFigur(x, y, size) {}
};
