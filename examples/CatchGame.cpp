// Catch: a small game. Balls fall from the top of the window one after another; the arrow keys
// move the basket at the bottom to catch them. Ball and basket are drawn in toggle mode, where
// drawing a shape a second time removes it and gives back what lay under it: each moves by being
// drawn again, moved and drawn, and the window is never repainted. The game keeps time with the
// kit's clock: a frame every 20 ms, so the ball falls at the same speed on every machine, and
// each frame reaches the screen whole, between BeginUpdate and EndUpdate. After the last ball a
// double click ends it.
#include <cstdint>

#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

namespace {
constexpr int Balls = 5;
constexpr double Radius = 8;
// 50 frames a second; the ball falls 2 pixels a frame, 100 a second.
constexpr std::int32_t FrameTime = 20;
constexpr double Fall = 2;
constexpr double BasketWidth = 60;
constexpr double BasketHeight = 10;
constexpr double BasketStep = 20;
// Where each ball falls, as a part of the window's width.
constexpr double Columns[Balls] = {0.5, 0.2, 0.75, 0.4, 0.9};
}  // namespace

void CatchGame() {
  TOwned<Bildschirm> screen = Bildschirm::Create(320, 240, "Fangen");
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
  std::int64_t nextFrame = Milliseconds();
  for (int round = 1; round <= Balls; ++round) {
    ball->MoveTo(Columns[round - 1] * screen->Width(), 40);
    ball->DrawCircle(Radius);
    while (ball->YPosition() < bottom) {
      screen->BeginUpdate();
      while (keyboard->KeyAvailable()) {
        double x = basket->XPosition();
        if (keyboard->CurrentKey() == KeyLeft && x >= BasketStep) x -= BasketStep;
        if (keyboard->CurrentKey() == KeyRight && x + BasketWidth + BasketStep <= screen->Width())
          x += BasketStep;
        keyboard->DiscardKey();
        basket->DrawRectangle(BasketWidth, BasketHeight);
        basket->MoveTo(x, bottom);
        basket->DrawRectangle(BasketWidth, BasketHeight);
      }
      ball->DrawCircle(Radius);
      ball->MoveTo(ball->XPosition(), ball->YPosition() + Fall);
      ball->DrawCircle(Radius);
      screen->EndUpdate();
      // Waits out the rest of the frame, however long drawing it took.
      nextFrame += FrameTime;
      Wait(static_cast<std::int32_t>(nextFrame - Milliseconds()));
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
  while (!mouse->WasDoubleClicked()) Wait(FrameTime);
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, CatchGame);
}
