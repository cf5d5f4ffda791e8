// Held keys, the wheel and a typed line for the table of behaviours, as pictures: a square red
// while Left is held, one while A is held, two marks for the first and a further code A typed
// (a repeat), the wheel's notches turned so far, and text in UTF-8 and Windows-1252 at three
// sizes. B shows a box (a keyboard misuse) while the program goes on, L reads a line and writes
// its length in bytes beside it, green if it is "Jürgen"; ! beeps, T sounds a tone. A double
// click ends it with the closing box. 320 x 200 inside, its right and bottom edges left white.
#include <cstdint>
#include <string>

#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"
#include "platform/SysUtils.h"

namespace {
constexpr std::int32_t Red = 10, Green = 5, Silver = 6, White = 11;

void Square(Buntstift& pen, double x, double y, std::int32_t color) {
  pen.SetColor(color);
  pen.MoveTo(x, y);
  pen.DrawRectangle(20, 20);
}

// The text sizes and both encodings a program may write its texts in.
void WriteTexts(Buntstift& pen) {
  pen.SetColor(0);
  pen.MoveTo(10, 120);
  pen.WriteText("Grüße 14");
  pen.SetTextSize(18);
  pen.MoveTo(110, 120);
  pen.WriteText(
      "Gr\xFC\xDF"
      "e 18");
  pen.SetTextSize(32);
  pen.MoveTo(10, 145);
  pen.WriteText("€ äöü 32");
}

// The line typed after L, its length in bytes, and whether it came as UTF-8.
void ReadALine(Tastatur& keyboard, Buntstift& writer, Buntstift& filler) {
  writer.SetColor(0);
  writer.MoveTo(10, 75);
  const std::string line = keyboard.ReadLine(writer);
  writer.MoveTo(200, 75);
  writer.WriteNumber(static_cast<double>(line.size()));
  Square(filler, 250, 75, line == "Jürgen" ? Green : Red);
}
}  // namespace

void KeysAndWheel() {
  TOwned<Bildschirm> screen = Bildschirm::Create(320, 200, "Tasten und Rad");
  TOwned<Tastatur> keyboard = Tastatur::Create();
  TOwned<Maus> mouse = Maus::Create();
  TOwned<Buntstift> pen = Buntstift::Create();
  pen->SetFillPattern(1);
  TOwned<Buntstift> writer = Buntstift::Create();
  WriteTexts(*writer);
  writer->SetTextSize(14);
  writer->MoveTo(160, 10);
  writer->WriteNumber(0);
  bool leftShown = false, aShown = false;
  std::int32_t aCodes = 0, turned = 0;
  while (!mouse->WasDoubleClicked()) {
    while (keyboard->KeyAvailable()) {
      const char key = keyboard->CurrentKey();
      keyboard->DiscardKey();
      if (key == 'a' && ++aCodes <= 2) Square(*pen, 70 + 30 * aCodes, 10, Silver);
      if (key == 'b') {
        // Nothing left to take: the misuse's box.
        while (keyboard->KeyAvailable()) keyboard->DiscardKey();
        keyboard->DiscardKey();
      }
      if (key == 'l') ReadALine(*keyboard, *writer, *pen);
      if (key == '!') Beep();
      if (key == 't') Tone(440, 50);
    }
    if (keyboard->IsKeyDown(KeyLeft) != leftShown) {
      leftShown = !leftShown;
      Square(*pen, 10, 10, leftShown ? Red : White);
    }
    if (keyboard->IsKeyDown('a') != aShown) {
      aShown = !aShown;
      Square(*pen, 40, 10, aShown ? Red : White);
    }
    const std::int32_t notches = mouse->TakeWheel();
    if (notches != 0) {
      turned += notches;
      writer->MoveTo(160, 10);
      writer->WriteText("      ");
      writer->MoveTo(160, 10);
      writer->WriteNumber(turned);
    }
    Wait(10);
  }
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, KeysAndWheel);
}
