// A window of its own size for the table of behaviours: 400 x 300 inside, a filled square and
// what the keyboard types written out (Enter starts a new line); a double click ends it with the
// screen's closing box. It waits between its polls, so that it idles as a user's program should.
#include <string>

#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

void OwnWindow() {
  TOwned<Bildschirm> screen = Bildschirm::Create(400, 300, "Eigenes Fenster");
  TOwned<Tastatur> keyboard = Tastatur::Create();
  TOwned<Maus> mouse = Maus::Create();
  TOwned<Buntstift> pen = Buntstift::Create();
  pen->SetColor(1);
  pen->SetFillPattern(1);
  pen->MoveTo(150, 150);
  pen->DrawRectangle(100, 60);
  TOwned<Buntstift> writer = Buntstift::Create();
  writer->MoveTo(10, 10);
  int line = 0;
  while (!mouse->WasDoubleClicked()) {
    Wait(10);
    if (!keyboard->KeyAvailable()) continue;
    const char key = keyboard->CurrentKey();
    keyboard->DiscardKey();
    if (key == KeyEnter) {
      writer->MoveTo(10, 10 + 20 * ++line);
    } else if (static_cast<unsigned char>(key) >= ' ') {
      writer->WriteText(std::string(1, key));
    }
  }
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, OwnWindow);
}
