// The kit-wide variables of mMalorix and the kit's start-up, which runs during static
// initialisation, before any code of a program built on the kit.
#include "mMalorix.h"

TForm* ScreenForm = nullptr;
Bildschirm* CurrentScreen = nullptr;
Tastaturpuffer* KeyBuffer = nullptr;
TMouseStat* MouseRecorder = nullptr;
bool ControlCharSet[256] = {};

namespace {
constexpr int LastControlChar = 28;

bool StartKit() {
  KeyBuffer = new Tastaturpuffer;  // lives until the process ends
  for (int code = 0; code <= LastControlChar; ++code) ControlCharSet[code] = true;
  return true;
}

// Defined after the variables above, so they are set when this runs.
[[maybe_unused]] const bool kitStarted = StartKit();
}  // namespace
