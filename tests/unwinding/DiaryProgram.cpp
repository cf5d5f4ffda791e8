// A program that keeps a diary through a local std::ofstream, for the tests of the ways a run
// ends: it writes its lines (too few to leave the stream's buffer), opens the screen and a figure
// that draws a line when it is released, and polls with Wait until the key q. What q does is the
// first argument, the ending under test (`diary_program [ENDING] [--script FILE]`): by default
// the loop ends and everything is released the ordinary way (the closing box), after which "end"
// is written; the others throw, crash, stop calling the kit or read a line. Esc, the close button
// and a signal from outside must leave the diary complete too, with no closing box and no line
// drawn. The diary is the file MALORIX_DIARY names, diary.txt by default; "ready" on stdout says
// the window is up.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

namespace {
constexpr int DiaryLines = 100;
std::string ending = "return";

// Draws a line across the window's top when released, as a figure removes itself.
struct TLineOnRelease {
  TOwned<Buntstift> Pen = Buntstift::Create();
  ~TLineOnRelease() {
    Pen->MoveTo(0, 5);
    Pen->PenDown();
    Pen->MoveTo(100, 5);
  }
};

volatile int zero = 0;
volatile unsigned long counter = 0;
int* volatile nowhere = nullptr;

// A recursion that ends only when depth wraps round to a value it never reaches first.
int Deeper(int depth) {
  volatile char frame[1024] = {};
  frame[0] = static_cast<char>(depth);
  if (depth == -1) return 0;
  return Deeper(depth + 1) + frame[0];
}

// What the key q does; returns whether the loop ends.
bool OnQ(std::ofstream& diary, Buntstift& pen, Tastatur& keys) {
  if (ending == "throw") throw std::runtime_error("x");
  if (ending == "range") return std::vector<int>(3).at(10) == 0;
  if (ending == "unknown") throw 42;
  if (ending == "null") return *nowhere == 0;
  if (ending == "divide") return 10 / zero == 0;
  if (ending == "overflow") return Deeper(0) == 0;
  if (ending == "abort") std::abort();
  if (ending == "loop") {
    pen.MoveTo(10, 40);
    pen.PenDown();
    pen.MoveTo(110, 40);
    pen.WriteText("loop");
    for (unsigned long n = 0;; n = counter) counter = n + 1;
  }
  if (ending == "readline") {
    diary << "read " << keys.ReadLine(pen).size() << "\n";
    return true;
  }
  return true;
}

void Diary() {
  const char* path = std::getenv("MALORIX_DIARY");
  std::ofstream diary(path ? path : "diary.txt");
  for (int line = 1; line <= DiaryLines; ++line) diary << "line " << line << "\n";
  TOwned<Bildschirm> screen = Bildschirm::Create();
  TLineOnRelease figure;
  TOwned<Tastatur> keys = Tastatur::Create();
  if (ending == "close-query") {
    Screen.ActiveForm()->OnCloseQuery = [](TObject*, bool&) { throw std::logic_error("closed"); };
  }
  std::puts("ready");
  std::fflush(stdout);
  for (;;) {
    if (keys->KeyAvailable()) {
      const char key = keys->CurrentKey();
      keys->DiscardKey();
      if (key == 'q' && OnQ(diary, *figure.Pen, *keys)) break;
    }
    Wait(10);
  }
  diary << "end\n";
}
}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--script") != 0) {
    ending = argv[1];
    argv[1] = argv[0];
    return RunProgram(argc - 1, argv + 1, Diary);
  }
  return RunProgram(argc, argv, Diary);
}
