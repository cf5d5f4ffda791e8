// How the browser's keys become the platform's: a KeyboardEvent's key and code as a Windows
// virtual-key code, the Windows-1252 character the stroke typed, as the desktop gives them.
// Plain C++, so that the tables are tested on the build machine too.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Forms.h"

struct TWebKeyStroke {
  // KeyboardEvent.key when it names a key ("ArrowLeft", "Enter"); the character's own text
  // otherwise, which is not looked at.
  std::string_view Key;
  // KeyboardEvent.code: the key's place on the keyboard ("KeyA", "Digit1", "Numpad4").
  std::string_view Code;
  // The code point when KeyboardEvent.key is a single character, otherwise 0.
  char32_t Character = 0;
  // ssShift, ssCtrl and ssAlt as the event holds them.
  TShiftState Modifiers = 0;
  // AltGr held: the characters it gives are typed, as on the desktop, not Ctrl+Alt commands.
  bool AltGraph = false;
};

struct TWebKey {
  std::uint16_t VirtualKey = 0;  // 0 for a key Windows has no code for
  int Character = -1;            // -1 for none
  TShiftState Shift = 0;
};

TWebKey TranslateWebKey(const TWebKeyStroke& stroke);
