// A kit program for the file-rule tests: draws a little, saves the window with SaveToFile to the
// file named by MALORIX_SAVE_TO, and ends; a refusal shows as the kit's error box.
#include <cstdlib>

#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

namespace {
void SaveOnce() {
  TOwned<Bildschirm> screen = Bildschirm::Create(40, 30, "Speichern");
  TOwned<Buntstift> pen = Buntstift::Create();
  pen->MoveTo(5, 5);
  pen->DrawRectangle(10, 10);
  const char* path = std::getenv("MALORIX_SAVE_TO");
  screen->SaveToFile(path ? path : "");
}
}  // namespace

int main(int argc, char** argv) {
  return RunProgram(argc, argv, SaveOnce);
}
