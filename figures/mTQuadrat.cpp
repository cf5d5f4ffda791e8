// The square's outline and hit test.
#include "mTQuadrat.h"

TOwned<TQuadrat> TQuadrat::Create(double x, double y, double size) {
  return Construct<TQuadrat>(x, y, size);
}

void TQuadrat::Draw() {
  Pen->DrawRectangle(Size, Size);
}

// All four sides count, on the real bounds rather than the drawn pixels.
bool TQuadrat::Contains(double x, double y) {
  return XPosition() <= x && YPosition() <= y && x <= XPosition() + Size && y <= YPosition() + Size;
}
