// Typing: what the keyboard types, written out line by line; '!' beeps instead, Enter starts a
// new line, Esc ends (through the kit's box). The browser tests type the same text into its page
// and into its scripted run: the Windows-1252 characters must come out the same, pixel for pixel,
// and the beeps too.
#include <string>

#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"
#include "platform/SysUtils.h"

void Typing() {
  TOwned<Bildschirm> screen = Bildschirm::Create();
  TOwned<Tastatur> keyboard = Tastatur::Create();
  TOwned<Buntstift> writer = Buntstift::Create();
  int line = 0;
  writer->MoveTo(10, 10);
  for (;;) {
    if (!keyboard->KeyAvailable()) continue;
    const char key = keyboard->CurrentKey();
    keyboard->DiscardKey();
    if (key == '!') {
      Beep();
    } else if (key == KeyEnter) {
      writer->MoveTo(10, 10 + 20 * ++line);
    } else if (static_cast<unsigned char>(key) >= ' ') {
      writer->WriteText(std::string(1, key));
    }
  }
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, Typing);
}
