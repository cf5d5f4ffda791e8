// The key tables on their own: virtual-key codes, typed characters, shift states.
#include "platform/desktop/KeyTranslation.h"

#include <FL/Enumerations.H>
#include <gtest/gtest.h>

#include <string>

// Checks the translation from FLTK's keys to the platform's in three independent steps: key to
// virtual-key code, key with modifiers and text to a character, and FLTK's state bits to a shift
// state. The functions are called directly with constants, so no window or display takes part.
TEST(KeyTranslationTest, VirtualKeysOfTheKitsTableAndTheCommonKeys) {
  // Letters give their upper-case code whatever the shift state, function keys count up from 112
  // (F24 is 112 + 23 = 135), and a key without a code gives 0.
  const std::pair<int, std::uint16_t> keys[] = {
      {FL_Enter, 13},      {FL_KP_Enter, 13},   {FL_F + 1, 112},
      {FL_F + 12, 123},    {FL_Print, 44},      {FL_Scroll_Lock, 145},
      {FL_Pause, 19},      {FL_Tab, 9},         {FL_Insert, 45},
      {FL_Delete, 46},     {FL_Home, 36},       {FL_End, 35},
      {FL_Page_Up, 33},    {FL_Page_Down, 34},  {FL_Right, 39},
      {FL_Up, 38},         {FL_Left, 37},       {FL_Down, 40},
      {FL_Escape, 27},     {FL_BackSpace, 8},   {'a', 'A'},
      {'z', 'Z'},          {'0', '0'},          {'9', '9'},
      {' ', 32},           {FL_Shift_R, 16},    {FL_Control_L, 17},
      {FL_Alt_L, 18},      {FL_KP + '0', 0x60}, {FL_KP + '9', 0x69},
      {FL_KP + '*', 0x6A}, {FL_KP + '/', 0x6F}, {';', 0xBA},
      {'\'', 0xDE},        {FL_F + 24, 135},    {0xE4 /* ä */, 0},
  };
  for (const auto& [key, code] : keys) EXPECT_EQ(VirtualKeyOf(key), code) << std::hex << key;
}

TEST(KeyTranslationTest, CharactersTyped) {
  struct TStroke {
    int Key, State;
    std::string Text;
    // The Windows-1252 code expected, or -1 when the stroke types no character.
    int Character;
  };
  // Ctrl with a letter gives its place in the alphabet, z being 26, whether the text holds the
  // control character or the letter. The text decides for umlauts: key 0xE4 with Shift carries C3
  // 84, which decodes to 0xC4. Text alone is not enough, though: Delete and Ctrl+Tab bring a
  // character and still expect -1.
  const TStroke strokes[] = {
      {'a', 0, "a", 'a'},
      {'a', FL_SHIFT, "A", 'A'},
      {'a', FL_CTRL, "\x01", 1},
      {'z', FL_CTRL | FL_SHIFT, "\x1a", 26},
      {'a', FL_CTRL, "a", 1},  // without an input method FLTK gives the letter itself
      {'1', FL_CTRL, "1", -1},
      {' ', FL_CTRL, " ", ' '},
      {'x', FL_ALT, "x", -1},
      {FL_Enter, 0, "\r", 13},
      {FL_KP_Enter, 0, "\r", 13},
      {FL_Enter, FL_CTRL, "\r", 10},
      {FL_BackSpace, 0, "\b", 8},
      {FL_BackSpace, FL_CTRL, "\b", 127},
      {FL_Escape, 0, "\x1b", 27},
      {FL_Tab, 0, "\t", 9},
      {FL_Tab, FL_CTRL, "\t", -1},
      {FL_Delete, 0, "\x7f", -1},
      {FL_Left, 0, "", -1},
      {FL_F + 1, 0, "", -1},
      {0xE4, 0, "\xC3\xA4", 0xE4},         // ä
      {0xE4, FL_SHIFT, "\xC3\x84", 0xC4},  // Ä
      {0x20AC, 0, "\xE2\x82\xAC", 0x80},   // € at its Windows-1252 place
      {0x142, 0, "\xC5\x82", -1},          // ł is not in the code page
      {0xE4, 0, "\xC3", -1},               // cut short
  };
  for (const TStroke& s : strokes)
    EXPECT_EQ(CharacterOf(s.Key, s.State, s.Text), s.Character)
        << std::hex << s.Key << " state " << s.State;
}

// Modifiers and mouse buttons combine as bits of one value, while Caps Lock and Num Lock add
// nothing, so a lock left on does not change the state a handler sees.
TEST(KeyTranslationTest, ShiftStateOfModifiersAndButtons) {
  EXPECT_EQ(ShiftStateOf(0), 0);
  EXPECT_EQ(ShiftStateOf(FL_SHIFT | FL_CTRL | FL_ALT), ssShift | ssCtrl | ssAlt);
  EXPECT_EQ(ShiftStateOf(FL_BUTTON1 | FL_BUTTON2 | FL_BUTTON3), ssLeft | ssMiddle | ssRight);
  EXPECT_EQ(ShiftStateOf(FL_CAPS_LOCK | FL_NUM_LOCK), 0);
}
