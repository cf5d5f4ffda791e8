// Dice: each press of the space bar throws two dice with Random and shows them on a green table,
// their sum in large type and "Pasch!" for a double; any other key ends the game. The texts come
// in four sizes (SetTextSize), and the title is written as the editor saved it, in UTF-8.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

namespace {
constexpr double DieSize = 60;
constexpr double PipRadius = 6;
constexpr double PipStep = 17;
constexpr double TableTop = 90, TableHeight = 110;
constexpr double DiceTop = 102;
constexpr double DieLefts[2] = {30, 110};

// The pips of a face, as columns and rows -1, 0 or 1 from the die's centre.
struct TPip {
  int Column, Row;
};

std::vector<TPip> Pips(int face) {
  const TPip centre{0, 0}, topLeft{-1, -1}, topRight{1, -1}, bottomLeft{-1, 1}, bottomRight{1, 1};
  switch (face) {
    case 1:
      return {centre};
    case 2:
      return {topLeft, bottomRight};
    case 3:
      return {topLeft, centre, bottomRight};
    case 4:
      return {topLeft, topRight, bottomLeft, bottomRight};
    case 5:
      return {topLeft, topRight, centre, bottomLeft, bottomRight};
    default:
      return {topLeft, topRight, {-1, 0}, {1, 0}, bottomLeft, bottomRight};
  }
}

void DrawDie(Buntstift& pen, double left, int face) {
  pen.SetColorValue(ColorFromRGB(250, 245, 225));
  pen.MoveTo(left, DiceTop);
  pen.DrawRectangle(DieSize, DieSize);
  pen.SetColor(0);
  for (const TPip& pip : Pips(face)) {
    pen.MoveTo(left + DieSize / 2 + pip.Column * PipStep,
               DiceTop + DieSize / 2 + pip.Row * PipStep);
    pen.DrawCircle(PipRadius);
  }
}
}  // namespace

void DiceGame() {
  TOwned<Bildschirm> screen = Bildschirm::Create(320, 240, "Würfeln");
  TOwned<Tastatur> keyboard = Tastatur::Create();
  TOwned<Buntstift> pen = Buntstift::Create();
  pen->SetFillPattern(1);

  pen->SetTextSize(32);
  pen->MoveTo(10, 8);
  pen->WriteText("Würfelspiel");
  pen->SetTextSize(14);
  pen->MoveTo(10, 46);
  pen->WriteText("Leertaste: würfeln, andere Taste: Ende");

  int throws = 0;
  for (;;) {
    while (!keyboard->KeyAvailable()) Wait(10);
    const char key = keyboard->CurrentKey();
    keyboard->DiscardKey();
    if (key != ' ') break;

    const int first = Random(6) + 1, second = Random(6) + 1;
    ++throws;
    pen->SetColor(0);
    pen->SetTextSize(18);
    pen->MoveTo(10, 64);
    pen->WriteText("Wurf " + std::to_string(throws));

    pen->SetColorValue(ColorFromRGB(0, 110, 60));
    pen->MoveTo(0, TableTop);
    pen->DrawRectangle(screen->Width(), TableHeight);
    DrawDie(*pen, DieLefts[0], first);
    DrawDie(*pen, DieLefts[1], second);
    // The cells of the texts take the table's green from under their corners.
    pen->SetColorValue(ColorFromRGB(255, 255, 255));
    pen->SetTextSize(48);
    pen->MoveTo(200, DiceTop + 6);
    pen->WriteText("= " + std::to_string(first + second));
    if (first == second) {
      pen->SetColorValue(ColorFromRGB(255, 220, 0));
      pen->SetTextSize(24);
      pen->MoveTo(200, DiceTop + 60);
      pen->WriteText("Pasch!");
    }
  }
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, DiceGame);
}
