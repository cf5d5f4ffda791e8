// The browser's keys as the platform's: virtual-key codes, typed characters, shift states, as the
// desktop gives them for the same strokes.
#include "platform/web/WebKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct TCase {
  std::string Key, Code;
  char32_t Character;
  TShiftState Modifiers;
  bool AltGraph;
  std::uint16_t VirtualKey;
  int Typed;
};

TWebKey Translate(const TCase& c) {
  return TranslateWebKey({c.Key, c.Code, c.Character, c.Modifiers, c.AltGraph});
}
}  // namespace

TEST(WebKeysTest, KeysAndWhatTheyType) {
  const TCase cases[] = {
      // Letters by the layout's letter, capitals with Shift; Ctrl gives 1 to 26, Alt nothing.
      {"a", "KeyA", 'a', 0, false, 'A', 'a'},
      {"A", "KeyA", 'A', ssShift, false, 'A', 'A'},
      {"z", "KeyY", 'z', 0, false, 'Z', 'z'},  // a German keyboard's z
      {"a", "KeyA", 'a', ssCtrl, false, 'A', 1},
      {"Z", "KeyZ", 'Z', ssCtrl | ssShift, false, 'Z', 26},
      {"x", "KeyX", 'x', ssAlt, false, 'X', -1},
      // Digits by their key, also shifted; the keypad's with NumLock on and off.
      {"7", "Digit7", '7', 0, false, '7', '7'},
      {"!", "Digit1", '!', ssShift, false, '1', '!'},
      {"1", "Digit1", '1', ssCtrl, false, '1', -1},
      {"4", "Numpad4", '4', 0, false, 0x64, '4'},
      {"ArrowLeft", "Numpad4", 0, 0, false, 0x25, -1},
      {"*", "NumpadMultiply", '*', 0, false, 0x6A, '*'},
      {"Enter", "NumpadEnter", 0, 0, false, 0x0D, 13},
      // Keys with names.
      {"Enter", "Enter", 0, 0, false, 0x0D, 13},
      {"Enter", "Enter", 0, ssCtrl, false, 0x0D, 10},
      {"Backspace", "Backspace", 0, 0, false, 0x08, 8},
      {"Backspace", "Backspace", 0, ssCtrl, false, 0x08, 127},
      {"Escape", "Escape", 0, 0, false, 0x1B, 27},
      {"Tab", "Tab", 0, 0, false, 0x09, 9},
      {"Tab", "Tab", 0, ssCtrl, false, 0x09, -1},
      {" ", "Space", ' ', 0, false, 0x20, ' '},
      {" ", "Space", ' ', ssCtrl, false, 0x20, ' '},
      {"ArrowRight", "ArrowRight", 0, 0, false, 0x27, -1},
      {"ArrowUp", "ArrowUp", 0, ssShift, false, 0x26, -1},
      {"Delete", "Delete", 0, 0, false, 0x2E, -1},
      {"F1", "F1", 0, 0, false, 0x70, -1},
      {"F12", "F12", 0, 0, false, 0x7B, -1},
      {"F24", "F24", 0, 0, false, 0x87, -1},
      {"Shift", "ShiftRight", 0, ssShift, false, 0x10, -1},
      {"Meta", "MetaRight", 0, 0, false, 0x5C, -1},
      {"Unidentified", "", 0, 0, false, 0, -1},
      // Punctuation by its key's place; the character as typed, in Windows-1252.
      {",", "Comma", ',', 0, false, 0xBC, ','},
      {"<", "Comma", '<', ssShift, false, 0xBC, '<'},
      {"<", "IntlBackslash", '<', 0, false, 0xE2, '<'},
      {"\xC3\xA4", "Quote", 0xE4, 0, false, 0xDE, 0xE4},                // ä
      {"\xE2\x82\xAC", "KeyE", 0x20AC, ssCtrl | ssAlt, true, 0, 0x80},  // AltGr+e: €
      {"@", "KeyQ", '@', 0, true, 0, '@'},
      {"\xC5\x82", "KeyL", 0x142, 0, false, 0, -1},  // ł: not in the code page
      {"Dead", "BracketLeft", 0, 0, false, 0xDB, -1},
  };
  for (const TCase& c : cases) {
    const TWebKey key = Translate(c);
    EXPECT_EQ(key.VirtualKey, c.VirtualKey) << c.Key << " " << c.Code;
    EXPECT_EQ(key.Character, c.Typed) << c.Key << " " << c.Code;
  }
}

TEST(WebKeysTest, AltGrIsNeitherCtrlNorAlt) {
  EXPECT_EQ(Translate({"\xE2\x82\xAC", "KeyE", 0x20AC, ssCtrl | ssAlt, true, 0, 0}).Shift, 0);
  EXPECT_EQ(Translate({"E", "KeyE", 'E', ssCtrl | ssAlt | ssShift, false, 0, 0}).Shift,
            ssCtrl | ssAlt | ssShift);
}
