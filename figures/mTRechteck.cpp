// The rectangle's outline and hit test.
#include "mTRechteck.h"

TOwned<TRechteck> TRechteck::Create(double x, double y, double size, double width) {
  return Construct<TRechteck>(x, y, size, width);
}

void TRechteck::Draw() {
  Pen->DrawRectangle(Width, Size);
}

// All four sides count, on the real bounds rather than the drawn pixels.
bool TRechteck::Contains(double x, double y) {
  return XPosition() <= x && YPosition() <= y && x <= XPosition() + Width &&
         y <= YPosition() + Size;
}
