// A program that keeps a diary through a local std::ofstream, for the tests of Halt's unwinding:
// it writes its lines (too few to leave the stream's buffer), opens the screen and a figure that
// draws a line when it is released, and polls with Wait until the key q, after which everything
// is released the ordinary way (the closing box) and "end" is written. Esc and the close button
// must leave the diary complete too, with no closing box and no line drawn. The diary is the file
// MALORIX_DIARY names, diary.txt by default; "ready" on stdout says the window is up.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

namespace {
constexpr int DiaryLines = 100;

// Draws a line across the window's top when released, as a figure removes itself.
struct TLineOnRelease {
  TOwned<Buntstift> Pen = Buntstift::Create();
  ~TLineOnRelease() {
    Pen->MoveTo(0, 5);
    Pen->PenDown();
    Pen->MoveTo(100, 5);
  }
};

void Diary() {
  const char* path = std::getenv("MALORIX_DIARY");
  std::ofstream diary(path ? path : "diary.txt");
  for (int line = 1; line <= DiaryLines; ++line) diary << "line " << line << "\n";
  TOwned<Bildschirm> screen = Bildschirm::Create();
  TLineOnRelease figure;
  TOwned<Tastatur> keys = Tastatur::Create();
  std::puts("ready");
  std::fflush(stdout);
  for (;;) {
    if (keys->KeyAvailable()) {
      const char key = keys->CurrentKey();
      keys->DiscardKey();
      if (key == 'q') break;
    }
    Wait(10);
  }
  diary << "end\n";
}
}  // namespace

int main(int argc, char** argv) {
  return RunProgram(argc, argv, Diary);
}
