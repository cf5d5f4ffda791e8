// The texts of the platform and the system's UTF-16: captions out, typed characters in.
#include <gtest/gtest.h>

#include "Text.h"

TEST(WindowsTextTest, CaptionsKeepEveryByteOfTheCodePage) {
  EXPECT_EQ(WideFromText("Gr\xFC\xDF \x80 \x9F"), L"Gr\u00FC\u00DF \u20AC \u0178");
  // The bytes the code page leaves undefined stand for the C1 controls of the same value.
  EXPECT_EQ(WideFromText("\x81\x8D"), L"\u0081\u008D");
}

TEST(WindowsTextTest, CaptionsInUtf8ShowEveryCharacter) {
  EXPECT_EQ(WideFromText("Gr\xC3\xB6\xC3\x9F"
                         "e 5 \xE2\x82\xAC"),
            L"Gr\u00F6\u00DFe 5 \u20AC");
  // The system's fonts have what the code page lacks: an arrow, and beyond 16 bits a pair.
  EXPECT_EQ(WideFromText("\xE2\x86\x92 \xF0\x9F\x98\x80"), L"\u2192 \xD83D\xDE00");
}

TEST(WindowsTextTest, TypedUnitsBecomeTheCodePagesBytes) {
  const std::vector<std::pair<wchar_t, int>> table = {
      {L'a', 'a'},    {0x0D, 0x0D},   {0x1B, 0x1B},  // Enter, Esc as they are
      {0x01, 0x01},   {0x7F, 0x7F},                  // Ctrl+A, Ctrl+Backspace
      {0x00E4, 0xE4}, {0x20AC, 0x80}, {0x0178, 0x9F},
      {0x0416, -1},                  // Cyrillic: not in the code page
      {0xD83D, -1},   {0xDE00, -1},  // the halves of a surrogate pair
  };
  for (const auto& [unit, byte] : table) EXPECT_EQ(CharacterOfUnit(unit), byte) << int(unit);
}
