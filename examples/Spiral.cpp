// Spiral: a turtle drawing. The pen starts in the middle of the window and walks a square spiral
// outwards, each side a little longer than the one before, in five colours by turns. Any key
// ends the program.
#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

void Spiral() {
  TOwned<Bildschirm> screen = Bildschirm::Create();
  TOwned<Tastatur> keyboard = Tastatur::Create();
  TOwned<Buntstift> pen = Buntstift::Create();

  // Blue, red, green, orange and magenta, by their numbers in the kit.
  const int colors[] = {1, 10, 5, 8, 7};
  pen->MoveTo(screen->Width() / 2, screen->Height() / 2);
  pen->PenDown();
  for (int side = 1; side <= 50; ++side) {
    pen->SetColor(colors[side % 5]);
    pen->Forward(4 * side);
    pen->TurnBy(90);
  }

  while (!keyboard->KeyAvailable()) {
  }
  // Leaving the function releases the pen, the keyboard and last the screen, which shows its
  // closing box.
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, Spiral);
}
