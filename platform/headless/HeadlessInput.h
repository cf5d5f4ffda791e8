// The user input of a headless run: one entry per thing the window system would deliver, in the
// order it delivers them, plus the pauses between batches and the snapshots and recordings a script
// asks for. Composite gestures (a click, a double click, a key by name, typed text) expand into
// these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Forms.h"

struct TInputPress {
  TMouseButton Button = mbLeft;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  // The second press of a double click carries ssDouble.
  bool Double = false;
};
struct TInputMove {
  std::int32_t X = 0;
  std::int32_t Y = 0;
};
struct TInputRelease {
  TMouseButton Button = mbLeft;
  std::int32_t X = 0;
  std::int32_t Y = 0;
};
struct TInputDblClick {};
// One key stroke: the virtual-key code, the shift state and the 8-bit character (-1 for none).
// A stroke goes down and comes up again at once; a key may also only go down, and later up.
struct TInputKey {
  enum TAction : std::uint8_t { Stroke, Down, Up };
  std::uint16_t VirtualKey = 0;
  TShiftState Shift = 0;
  int Character = -1;
  TAction Action = Stroke;
};
// The mouse wheel turned by whole notches, positive away from the user.
struct TInputWheel {
  std::int32_t Notches = 0;
};
// The window's close button.
struct TInputClose {};
// The next Pumps message pumps deliver nothing; then, if Milliseconds is more than 0, nothing
// more arrives until the program's clock has gone on that long from when the wait came up.
struct TInputWait {
  std::int64_t Pumps = 0;
  std::int64_t Milliseconds = 0;
};
// The main window's pixels are written to this PNG file, the path taken as given.
struct TInputSnapshot {
  std::string Path;
};
// From here to the end of the run the main window is recorded to this animated PNG file, a frame
// whenever the picture changed and at least EveryMilliseconds of the program's clock passed.
struct TInputRecord {
  std::string Path;
  std::int64_t EveryMilliseconds = 40;
};

using TInput = std::variant<TInputPress, TInputMove, TInputRelease, TInputDblClick, TInputKey,
                            TInputClose, TInputWait, TInputSnapshot, TInputRecord, TInputWheel>;
using TInputs = std::vector<TInput>;

// Press and release at one spot.
TInputs Click(TMouseButton button, std::int32_t x, std::int32_t y);
// As the platform delivers it: with the left button press, release, double click, press,
// release; with the others two presses and two releases and no double-click event.
TInputs DoubleClick(TMouseButton button, std::int32_t x, std::int32_t y);

// The key strokes of a key given by name, or why there is no such key.
struct TKeyInputs {
  TInputs Inputs;
  std::string Error;
};
// "Enter", "Ctrl+Tab", "Shift+F1", "Left", "a", "Shift+a", "A", "Esc", "Delete", ",": modifiers
// Shift, Ctrl and Alt joined by '+', then a named key (any case), a letter, a digit or one other
// character. The characters are those of a Western keyboard.
TKeyInputs KeyByName(std::string_view name);
// The key of a name as KeyByName reads it, only going down or only coming up: the key is held
// from one to the other. Keys without a code of their own (one typed as a character alone)
// cannot be held.
TKeyInputs HeldKeyByName(std::string_view name, TInputKey::TAction action);
// The key strokes that type this UTF-8 text, one character each, in Windows-1252.
TKeyInputs TypedText(std::string_view utf8);

// A piece of a script or a key name as an error message shows it: in quotes, with control
// characters, bytes that are not valid UTF-8, quotes and backslashes escaped as \xNN, and cut
// after 40 bytes.
std::string Quoted(std::string_view text);
