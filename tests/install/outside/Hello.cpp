// Hello: a red square and a greeting; any key ends the program.
#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

void Hello() {
  TOwned<Bildschirm> screen = Bildschirm::Create();
  TOwned<Tastatur> keyboard = Tastatur::Create();
  TOwned<Buntstift> pen = Buntstift::Create();

  pen->SetColor(10);
  pen->SetFillPattern(1);
  pen->MoveTo(20, 20);
  pen->DrawRectangle(40, 40);
  pen->MoveTo(20, 80);
  pen->WriteText("Hallo!");

  while (!keyboard->KeyAvailable()) {
  }
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, Hello);
}
