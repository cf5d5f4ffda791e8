// Sketch pad: draws while the left mouse button is held. The keys r, g, b and s choose red,
// green, blue and black; the space bar clears the window; a double click ends the program.
#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

void SketchPad() {
  TOwned<Bildschirm> screen = Bildschirm::Create();
  TOwned<Maus> mouse = Maus::Create();
  TOwned<Tastatur> keyboard = Tastatur::Create();
  TOwned<Buntstift> pen = Buntstift::Create();
  pen->SetLineWidth(3);

  while (!mouse->WasDoubleClicked()) {
    if (mouse->IsDown()) {
      // Where the mouse was when IsDown looked; with the pen down, going there draws a line
      // from where the pen was.
      pen->MoveTo(mouse->X, mouse->Y);
      pen->PenDown();
    } else {
      pen->PenUp();
    }
    if (keyboard->KeyAvailable()) {
      switch (keyboard->CurrentKey()) {
        case 'r':
          pen->SetColor(10);
          break;
        case 'g':
          pen->SetColor(5);
          break;
        case 'b':
          pen->SetColor(1);
          break;
        case 's':
          pen->SetColor(0);
          break;
        case ' ':
          screen->Clear();
          break;
      }
      keyboard->DiscardKey();
    }
    // A rest of 5 ms a pass: the mouse is still followed closely, and the CPU sleeps.
    Wait(5);
  }
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, SketchPad);
}
