// Catch: a small game. Balls fall from the top of the window one after another; the arrow keys
// move the basket at the bottom to catch them. Ball and basket are drawn in toggle mode, where
// drawing a shape a second time removes it and gives back what lay under it: each moves by being
// drawn again, moved and drawn, and the window is never repainted. The game has no clock: the
// ball falls a little on every pass of the loop, so the machine sets its speed. After the last
// ball a double click ends it.
#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

namespace {
constexpr int Balls = 5;
constexpr double Radius = 8;
// Pixels per pass of the loop: a few hundred a second on a desktop of today.
constexpr double Fall = 0.0002;
constexpr double BasketWidth = 60;
constexpr double BasketHeight = 10;
constexpr double BasketStep = 20;
// Where each ball falls, as a part of the window's width.
constexpr double Columns[Balls] = {0.5, 0.2, 0.75, 0.4, 0.9};
}  // namespace

void CatchGame() {
  TOwned<Bildschirm> screen = Bildschirm::Create();
  TOwned<Maus> mouse = Maus::Create();
  TOwned<Tastatur> keyboard = Tastatur::Create();
  TOwned<Buntstift> writer = Buntstift::Create();

  TOwned<Buntstift> basket = Buntstift::Create();
  basket->SetColor(1);
  basket->SetFillPattern(1);
  basket->Toggle();
  const double bottom = screen->Height() - 2 * BasketHeight;
  basket->MoveTo((screen->Width() - BasketWidth) / 2, bottom);
  basket->DrawRectangle(BasketWidth, BasketHeight);

  TOwned<Buntstift> ball = Buntstift::Create();
  ball->SetColor(10);
  ball->SetFillPattern(1);
  ball->Toggle();

  int caught = 0;
  for (int round = 1; round <= Balls; ++round) {
    ball->MoveTo(Columns[round - 1] * screen->Width(), 40);
    ball->DrawCircle(Radius);
    while (ball->YPosition() < bottom) {
      if (keyboard->KeyAvailable()) {
        double x = basket->XPosition();
        if (keyboard->CurrentKey() == KeyLeft && x >= BasketStep) x -= BasketStep;
        if (keyboard->CurrentKey() == KeyRight && x + BasketWidth + BasketStep <= screen->Width())
          x += BasketStep;
        keyboard->DiscardKey();
        basket->DrawRectangle(BasketWidth, BasketHeight);
        basket->MoveTo(x, bottom);
        basket->DrawRectangle(BasketWidth, BasketHeight);
      }
      // The ball falls a little on every pass and is drawn anew only when it reaches the next
      // row of pixels, so that it is hardly ever away from the screen.
      const double y = ball->YPosition();
      const bool nextRow = static_cast<int>(y + Fall) != static_cast<int>(y);
      if (nextRow) ball->DrawCircle(Radius);
      ball->MoveTo(ball->XPosition(), y + Fall);
      if (nextRow) ball->DrawCircle(Radius);
    }
    ball->DrawCircle(Radius);
    const double x = ball->XPosition();
    if (x >= basket->XPosition() && x <= basket->XPosition() + BasketWidth) ++caught;
    writer->MoveTo(10, 10);
    writer->WriteText("Gefangen: ");
    writer->WriteNumber(caught);
    writer->WriteText(" von ");
    writer->WriteNumber(round);
  }
  writer->MoveTo(10, 30);
  writer->WriteText("Ein Doppelklick beendet das Spiel.");
  while (!mouse->WasDoubleClicked()) {
  }
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, CatchGame);
}
