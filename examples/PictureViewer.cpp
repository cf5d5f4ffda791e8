// Picture viewer: shows the picture garden.png and a ladybird (ladybird.png) on it, which the
// arrow keys move. The ladybird is drawn in toggle mode, where drawing a picture a second time at
// the same place removes it and gives back what lay under it: it moves by being drawn again,
// moved and drawn, and the garden is never drawn again. The pictures are read from the folder
// the program runs in (in a web page, from beside the page). A double click ends it.
#include <algorithm>

#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

namespace {
constexpr double Step = 8;
constexpr double Size = 24;  // the ladybird's width and height
}  // namespace

void PictureViewer() {
  TOwned<Bildschirm> screen = Bildschirm::Create(320, 240, "Bilder");
  TOwned<Maus> mouse = Maus::Create();
  TOwned<Tastatur> keyboard = Tastatur::Create();
  TOwned<Stift> pen = Stift::Create();
  // A picture that cannot be read has shown its box; there is nothing to look at then.
  if (!pen->DrawImage("garden.png")) return;

  TOwned<Stift> ladybird = Stift::Create();
  ladybird->Toggle();
  ladybird->MoveTo(148, 160);
  ladybird->DrawImage("ladybird.png");
  while (!mouse->WasDoubleClicked()) {
    while (keyboard->KeyAvailable()) {
      double x = ladybird->XPosition(), y = ladybird->YPosition();
      switch (keyboard->CurrentKey()) {
        case KeyLeft:
          x -= Step;
          break;
        case KeyRight:
          x += Step;
          break;
        case KeyUp:
          y -= Step;
          break;
        case KeyDown:
          y += Step;
          break;
      }
      keyboard->DiscardKey();
      // Stays wholly in the window.
      x = std::clamp(x, 0.0, screen->Width() - Size);
      y = std::clamp(y, 0.0, screen->Height() - Size);
      ladybird->DrawImage("ladybird.png");
      ladybird->MoveTo(x, y);
      ladybird->DrawImage("ladybird.png");
    }
    Wait(10);
  }
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, PictureViewer);
}
