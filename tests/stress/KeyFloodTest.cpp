// A million keys waiting at once, taken one per pass of a polling loop as a program takes them:
// each in its turn, oldest first, with no misuse report. The loop finishes quickly only if
// taking a key costs the same however many wait behind it.
#include <optional>
#include <string>
#include <vector>

#include "StressScreen.h"

namespace {
constexpr int Keys = 1000000;

struct TKeyCodes {
  const char* Name;
  std::string Codes;  // what the key buffer holds for one stroke
};

const std::vector<TKeyCodes> Strokes = {
    {"a", "a"},
    {"Shift+z", "Z"},
    {"Right", std::string(1, KeyRight)},
    {"7", "7"},
    {"Left", std::string(1, KeyLeft)},
    {"Enter", std::string("\0\r", 2)},
    {"F1", std::string(1, KeyF1)},
    {"Space", " "},
};
}  // namespace

using KeyFlood = StressScreen;

TEST_F(KeyFlood, AMillionWaitingKeysAreTakenOnePerPassInOrder) {
  std::string expected;
  for (int i = 0; i < Keys; ++i) {
    const TKeyCodes& stroke = Strokes[i % Strokes.size()];
    ASSERT_TRUE(Backend().PushKey(stroke.Name));
    expected += stroke.Codes;
  }
  TOwned<Tastatur> keyboard = Tastatur::Create();

  std::size_t taken = 0;
  std::optional<std::size_t> firstWrong;
  while (keyboard->KeyAvailable()) {
    if (taken == 0) {
      EXPECT_EQ(Backend().PendingInputs(), 0u) << "the first pump takes them all";
    }
    const char code = keyboard->CurrentKey();
    if (!firstWrong && (taken >= expected.size() || code != expected[taken])) firstWrong = taken;
    keyboard->DiscardKey();
    ++taken;
  }
  EXPECT_FALSE(firstWrong) << "code " << *firstWrong << " is not the one typed";
  EXPECT_EQ(taken, expected.size());
  EXPECT_EQ(keyboard->ErrorCount, 0);
  EXPECT_TRUE(Backend().Boxes().empty());
  EXPECT_EQ(Backend().BeepCount(), 0);
}
