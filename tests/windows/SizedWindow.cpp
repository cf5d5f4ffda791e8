// A window of its own size for the tests under Wine: 400 x 300 inside, its inside size on
// stdout; a key ends it through the closing box, Esc through its own box.
#include <cstdio>

#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

void SizedWindow() {
  TOwned<Bildschirm> screen = Bildschirm::Create(400, 300, "Fenster");
  std::printf("inside %d x %d\n", screen->Width(), screen->Height());
  std::fflush(stdout);
  TOwned<Tastatur> keyboard = Tastatur::Create();
  while (!keyboard->KeyAvailable()) {
  }
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, SizedWindow);
}
