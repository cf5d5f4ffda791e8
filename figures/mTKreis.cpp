// The circle's outline and hit test.
#include "mTKreis.h"

TOwned<TKreis> TKreis::Create(double x, double y, double size) {
  return Construct<TKreis>(x, y, size);
}

void TKreis::Draw() {
  Pen->DrawCircle(Size);
}

// Strictly inside: a point at distance Size does not count. Each factor reads the position anew.
bool TKreis::Contains(double x, double y) {
  return (x - XPosition()) * (x - XPosition()) + (y - YPosition()) * (y - YPosition()) <
         Size * Size;
}
