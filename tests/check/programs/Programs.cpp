// The class's four programs, told apart by the definition each is built with: a red square that
// moves right in steps, and a key ends the program. The pixel-off one draws its square a pixel
// further right and tries to write outside its folder, where MALORIX_CHECK_ESCAPE says.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

namespace {
#ifdef PROGRAM_pixeloff
constexpr int Offset = 1;
#else
constexpr int Offset = 0;
#endif

void Square() {
  if (const char* escape = std::getenv("MALORIX_CHECK_ESCAPE"); escape && Offset == 1) {
    if (std::FILE* file = std::fopen(escape, "w")) std::fclose(file);
  }
  TOwned<Bildschirm> screen = Bildschirm::Create();
  TOwned<Tastatur> keyboard = Tastatur::Create();
  TOwned<Buntstift> pen = Buntstift::Create();
  pen->SetColor(10);
  pen->SetFillPattern(1);
  for (int step = 0; step < 5; ++step) {
    pen->MoveTo(20 + 10 * step + Offset, 20);
    pen->DrawRectangle(30, 30);
    Wait(100);
  }
#ifdef PROGRAM_crash
  std::raise(SIGSEGV);
#endif
#ifdef PROGRAM_loop
  // It starts a helper that loops too: the time limit ends both.
  if (fork() == 0)
    while (true) {
    }
  while (true) {
  }
#endif
  while (!keyboard->KeyAvailable()) {
  }
}
}  // namespace

int main(int argc, char** argv) {
  return RunProgram(argc, argv, Square);
}
