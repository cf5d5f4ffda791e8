// A house in the sun: filled outlines with BeginFill and EndFill, colours by their red, green and
// blue, and a star for the sun drawn as a turtle goes. The picture is saved as haus.png in the
// current folder; any key ends the program.
#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

void House() {
  TOwned<Bildschirm> screen = Bildschirm::Create();
  TOwned<Tastatur> keyboard = Tastatur::Create();
  TOwned<Buntstift> pen = Buntstift::Create();
  pen->SetFillPattern(1);

  // The meadow, a rectangle along the bottom.
  pen->SetColorValue(ColorFromRGB(90, 170, 60));
  pen->MoveTo(0, 200);
  pen->DrawRectangle(screen->Width(), screen->Height() - 200);

  // The walls: the pen goes round them lifted, and EndFill fills what it went round.
  pen->SetColorValue(ColorFromRGB(240, 220, 170));
  pen->MoveTo(100, 200);
  pen->BeginFill();
  pen->MoveTo(100, 120);
  pen->MoveTo(220, 120);
  pen->MoveTo(220, 200);
  pen->EndFill();

  // The roof: filled, then gone round once more with the pen down for a dark outline.
  pen->SetColorValue(ColorFromRGB(190, 50, 40));
  pen->SetFillPattern(1);  // solid, as above: a new pen's pattern fills nothing
  pen->MoveTo(90, 120);
  pen->BeginFill();
  pen->MoveTo(160, 60);
  pen->MoveTo(230, 120);
  pen->EndFill();
  pen->SetColorValue(ColorFromRGB(90, 20, 10));
  pen->PenDown();
  pen->MoveTo(160, 60);
  pen->MoveTo(90, 120);
  pen->MoveTo(230, 120);
  pen->PenUp();

  // A door and a window.
  pen->SetColorValue(ColorFromRGB(120, 70, 30));
  pen->MoveTo(140, 160);
  pen->DrawRectangle(25, 40);
  pen->SetColorValue(ColorFromRGB(150, 200, 255));
  pen->MoveTo(180, 135);
  pen->DrawRectangle(25, 25);

  // The sun: a star of five points from its top one, ten sides of equal length, turning left
  // at each inner corner and sharply right at each point.
  pen->SetColorValue(ColorFromRGB(255, 200, 0));
  pen->MoveTo(45, 12);
  pen->TurnTo(-72);
  pen->BeginFill();
  for (int point = 0; point < 5; ++point) {
    pen->Forward(22);
    pen->TurnBy(72);
    pen->Forward(22);
    pen->TurnBy(-144);
  }
  pen->EndFill();

  // SaveToFile names the file and the reason in an error box when it cannot write it.
  pen->SetColor(0);
  pen->MoveTo(5, 215);
  if (screen->SaveToFile("haus.png")) {
    pen->WriteText("Gespeichert in haus.png");
  } else {
    pen->WriteText("Nicht gespeichert");
  }

  while (!keyboard->KeyAvailable()) Wait(10);
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, House);
}
