// Held keys and the wheel: a red square while Left is held, the wheel's notches turned so far
// written beside it, a tone for each t typed; Esc ends (through the kit's box). The browser tests
// hold the same keys and turn the same wheel in its page and its scripted run: the pictures must
// agree.
#include <cstdint>

#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

void Held() {
  TOwned<Bildschirm> screen = Bildschirm::Create();
  TOwned<Tastatur> keyboard = Tastatur::Create();
  TOwned<Maus> mouse = Maus::Create();
  TOwned<Buntstift> square = Buntstift::Create();
  square->SetFillPattern(1);
  TOwned<Buntstift> writer = Buntstift::Create();
  writer->MoveTo(40, 10);
  writer->WriteNumber(0);
  bool shown = false;
  std::int32_t turned = 0;
  for (;;) {
    while (keyboard->KeyAvailable()) {
      if (keyboard->CurrentKey() == 't') Tone(440, 50);
      keyboard->DiscardKey();
    }
    const bool held = keyboard->IsKeyDown(KeyLeft);
    if (held != shown) {
      square->SetColor(held ? 10 : 11);
      square->MoveTo(10, 10);
      square->DrawRectangle(20, 20);
      shown = held;
    }
    const std::int32_t notches = mouse->TakeWheel();
    if (notches != 0) {
      turned += notches;
      writer->MoveTo(40, 10);
      writer->WriteText("      ");
      writer->MoveTo(40, 10);
      writer->WriteNumber(turned);
    }
    Wait(10);
  }
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, Held);
}
