// Catch: a small game. Balls fall from the top of the window one after another; the basket at
// the bottom moves while an arrow key is held, and a catch sounds a short tone. Ball and basket are
// drawn in toggle mode, where drawing a shape a second time removes it and gives back what lay
// under it: each moves by being drawn again, moved and drawn, and the window is never repainted.
// The game keeps time with the kit's clock: a frame every 20 ms, so the ball falls at the same
// speed on every machine, and each frame reaches the screen whole, between BeginUpdate and
// EndUpdate. After the last ball a double click ends it.
#include <algorithm>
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
// 4 pixels a frame while an arrow is held, 200 a second.
constexpr double BasketStep = 4;
// The tone of a catch: 880 Hz for 100 ms.
constexpr std::int32_t CatchPitch = 880;
constexpr std::int32_t CatchTone = 100;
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
  for (int round = 1; round <= Balls; ++round) {
    ball->MoveTo(Columns[round - 1] * screen->Width(), 40);
    ball->DrawCircle(Radius);
    std::int64_t nextFrame = Milliseconds();
    while (ball->YPosition() < bottom) {
      screen->BeginUpdate();
      // The arrows held now move the basket; the codes the keys typed are not needed.
      while (keyboard->KeyAvailable()) keyboard->DiscardKey();
      double x = basket->XPosition();
      if (keyboard->IsKeyDown(KeyLeft)) x = std::max(x - BasketStep, 0.0);
      if (keyboard->IsKeyDown(KeyRight))
        x = std::min(x + BasketStep, screen->Width() - BasketWidth);
      if (x != basket->XPosition()) {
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
      Wait(nextFrame - Milliseconds());
    }
    ball->DrawCircle(Radius);
    const double x = ball->XPosition();
    const bool inBasket = x >= basket->XPosition() && x <= basket->XPosition() + BasketWidth;
    if (inBasket) ++caught;
    writer->MoveTo(10, 10);
    writer->WriteText("Gefangen: ");
    writer->WriteNumber(caught);
    writer->WriteText(" von ");
    writer->WriteNumber(round);
    // The game waits while the tone sounds; the next ball starts after it.
    if (inBasket) Tone(CatchPitch, CatchTone);
  }
  writer->MoveTo(10, 30);
  writer->WriteText("Ein Doppelklick beendet das Spiel.");
  while (!mouse->WasDoubleClicked()) Wait(FrameTime);
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, CatchGame);
}
