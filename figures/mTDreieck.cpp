// The triangle, drawn as a turtle walk around its three sides.
#include "mTDreieck.h"

TOwned<TDreieck> TDreieck::Create(double x, double y, double size) {
  return Construct<TDreieck>(x, y, size);
}

// A little more than the square root of 2 (1.4142135624 in the extended format): the walk ends
// about 1.9e-11 * Size up and to the left of where it began, and the pen stays there. The shift
// never reaches a drawn pixel; it shows only in Contains. Each move's end pixel is set rather than
// mixed, so the right-angle vertex keeps the pen's colour after every drawing and the two tips turn
// white.
constexpr TExtended HypotenuseFactor = 0xb.504f33408a8ed8bp-3L;

void TDreieck::Draw() {
  Pen->PenDown();
  Pen->Forward(Size);
  Pen->TurnBy(135);
  Pen->Forward(static_cast<double>(Size * HypotenuseFactor));
  Pen->TurnBy(135);
  Pen->Forward(Size);
  // Back to 360, which the pen reduces to exactly 0.
  Pen->TurnBy(90);
  Pen->PenUp();
}

bool TDreieck::Contains(double x, double y) {
  return XPosition() <= x && y <= YPosition() && (x - XPosition()) - (y - YPosition()) <= Size;
}
