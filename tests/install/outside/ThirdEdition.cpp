// The third edition's names from outside the kit: chance from a seed of its own, text in sizes
// and measured, a text written in UTF-8 beside the same text in Windows-1252 bytes, a picture
// drawn normally and toggled, a short tone, a paced wait; then a square shown while A is held and
// the wheel's notches counted. x ends it. Its tests hold A and turn the wheel on every backend,
// and the window must show what the scripted run shows.
#include <cstdint>
#include <string>

#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

namespace {
// Chance from this seed draws the same stars everywhere.
constexpr std::uint32_t Seed = 7;
constexpr std::int64_t FrameTime = 20;

// A frame in a colour of its own along the window's edges: where the picture starts is seen by it.
void DrawFrame(Bildschirm& screen, Buntstift& pen) {
  pen.SetColorValue(ColorFromRGB(200, 40, 120));
  pen.MoveTo(0, 0);
  pen.PenDown();
  pen.MoveTo(screen.Width() - 1, 0);
  pen.MoveTo(screen.Width() - 1, screen.Height() - 1);
  pen.MoveTo(0, screen.Height() - 1);
  pen.MoveTo(0, 0);
  pen.PenUp();
}

void DrawStars(Buntstift& pen) {
  RandomSeed(Seed);
  for (int star = 0; star < 12; ++star) {
    // One after the other: compilers take a call's arguments in orders of their own.
    const std::int32_t x = 220 + Random(90);
    const std::int32_t y = 20 + Random(60);
    pen.MoveTo(x, y);
    pen.SetColor(1 + Random(12));
    pen.DrawCircle(1 + Random(4));
  }
}

// A word in 32 pixels, underlined as wide as TextWidth says and marked as high as TextHeight.
void DrawMeasuredText(Buntstift& pen) {
  const std::string word = "Maße";
  pen.SetColor(1);
  pen.SetTextSize(32);
  pen.MoveTo(10, 60);
  pen.WriteText(word);
  const std::int32_t width = pen.TextWidth(word), height = pen.TextHeight();
  pen.MoveTo(10, 60 + height);
  pen.PenDown();
  pen.MoveTo(10 + width - 1, 60 + height);
  pen.PenUp();
  pen.MoveTo(10 + width + 2, 60);
  pen.PenDown();
  pen.MoveTo(10 + width + 2, 60 + height - 1);
  pen.PenUp();
  pen.SetTextSize(14);
}

// The sprite over a green bar, where its clear parts show the green; toggled twice at one place,
// which leaves the bar as it was, and once beside it.
void DrawSprites(Buntstift& pen) {
  pen.SetColor(2);
  pen.SetFillPattern(1);
  pen.MoveTo(10, 110);
  pen.DrawRectangle(100, 24);
  pen.MoveTo(14, 114);
  pen.DrawImage("sprite.png");
  pen.Toggle();
  pen.MoveTo(40, 114);
  pen.DrawImage("sprite.png");
  pen.DrawImage("sprite.png");
  pen.MoveTo(66, 114);
  pen.DrawImage("sprite.png");
  pen.Normal();
}
}  // namespace

void ThirdEdition() {
  TOwned<Bildschirm> screen = Bildschirm::Create(320, 200, "Dritte Ausgabe");
  TOwned<Tastatur> keyboard = Tastatur::Create();
  TOwned<Maus> mouse = Maus::Create();
  TOwned<Buntstift> pen = Buntstift::Create();

  DrawFrame(*screen, *pen);
  // The same text as this source's UTF-8 and as Windows-1252 bytes: the same pixels.
  pen->SetColor(0);
  pen->MoveTo(10, 10);
  pen->WriteText("Größe: 5 €");
  pen->MoveTo(10, 30);
  pen->WriteText(
      "Gr\xF6\xDF"
      "e: 5 \x80");
  DrawStars(*pen);
  DrawMeasuredText(*pen);
  DrawSprites(*pen);
  Tone(440, 30);

  // A square shown while A is held, and the wheel's notches written beside it.
  TOwned<Buntstift> square = Buntstift::Create();
  square->SetFillPattern(1);
  TOwned<Buntstift> writer = Buntstift::Create();
  writer->SetTextSize(24);
  writer->MoveTo(60, 150);
  writer->WriteNumber(0);
  bool shown = false;
  std::int32_t turned = 0;
  std::int64_t nextFrame = Milliseconds();
  for (;;) {
    bool ended = false;
    while (keyboard->KeyAvailable()) {
      ended = ended || keyboard->CurrentKey() == 'x';
      keyboard->DiscardKey();
    }
    if (ended) break;
    const bool held = keyboard->IsKeyDown('a');
    if (held != shown) {
      square->SetColor(held ? 10 : 11);
      square->MoveTo(20, 150);
      square->DrawRectangle(30, 30);
      shown = held;
    }
    const std::int32_t notches = mouse->TakeWheel();
    if (notches != 0) {
      turned += notches;
      writer->MoveTo(60, 150);
      writer->WriteText("      ");
      writer->MoveTo(60, 150);
      writer->WriteNumber(turned);
    }
    nextFrame += FrameTime;
    Wait(nextFrame - Milliseconds());
  }
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, ThirdEdition);
}
