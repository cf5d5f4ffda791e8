// Keys on a real X server: each stroke's key-down with the Windows virtual-key code and its
// key-press with the Windows-1252 character, Tab as a dialog key, compose sequences from the
// first key on, and keys held: their key-ups and their repeats. (That a box or another window
// taking the keyboard lets them go is a row of the table of behaviours.)
#include "DesktopFixture.h"

using KeyboardTest = DesktopTest;

namespace {
struct TKeyStroke {
  const char* Keys;  // as xdotool names them
  std::vector<std::string> Expected;
};

// Shift 16, Ctrl 17 and Alt 18 are keys of their own and come first; the shift state follows
// the code (ssShift 1, ssAlt 2, ssCtrl 4).
const TKeyStroke Strokes[] = {
    {"a", {"keydown 65 0", "keypress 97"}},
    {"shift+a", {"keydown 16 0", "keydown 65 1", "keypress 65"}},
    {"ctrl+a", {"keydown 17 0", "keydown 65 4", "keypress 1"}},
    {"ctrl+z", {"keydown 17 0", "keydown 90 4", "keypress 26"}},
    {"alt+x", {"keydown 18 0", "keydown 88 2"}},
    {"7", {"keydown 55 0", "keypress 55"}},
    {"space", {"keydown 32 0", "keypress 32"}},
    {"adiaeresis", {"keydown 0 0", "keypress 228"}},
    {"EuroSign", {"keydown 0 0", "keypress 128"}},
    {"Return", {"keydown 13 0", "keypress 13"}},
    {"KP_Enter", {"keydown 13 0", "keypress 13"}},
    {"BackSpace", {"keydown 8 0", "keypress 8"}},
    {"Escape", {"keydown 27 0", "keypress 27"}},
    {"Tab", {}},
    {"shift+Tab", {"keydown 16 0"}},
    {"ctrl+Tab", {"keydown 17 0", "keydown 9 4"}},
    {"F1", {"keydown 112 0"}},
    {"shift+F1", {"keydown 16 0", "keydown 112 1"}},
    {"F8", {"keydown 119 0"}},
    {"F12", {"keydown 123 0"}},
    {"Print", {"keydown 44 0"}},
    {"Scroll_Lock", {"keydown 145 0"}},
    {"Pause", {"keydown 19 0"}},
    {"Insert", {"keydown 45 0"}},
    {"Delete", {"keydown 46 0"}},
    {"Home", {"keydown 36 0"}},
    {"End", {"keydown 35 0"}},
    {"Prior", {"keydown 33 0"}},
    {"Next", {"keydown 34 0"}},
    {"Right", {"keydown 39 0"}},
    {"Up", {"keydown 38 0"}},
    {"Left", {"keydown 37 0"}},
    {"ctrl+Left", {"keydown 17 0", "keydown 37 4"}},
    {"Down", {"keydown 40 0"}},
};
}  // namespace

TEST_F(KeyboardTest, EveryKeyStrokeIsDeliveredOnceWithThePlatformsCodes) {
  probe_->MapKeys({"adiaeresis", "EuroSign"});
  StartDemo();
  for (const TKeyStroke& stroke : Strokes) {
    Xdotool({"key", stroke.Keys});
    EXPECT_EQ(Events(), stroke.Expected) << stroke.Keys;
  }
}

TEST_F(KeyboardTest, TypedTextArrivesInOrder) {
  StartDemo();
  Xdotool({"type", "Hi!"});
  EXPECT_EQ(Events(), (std::vector<std::string>{"keydown 16 0", "keydown 72 1", "keypress 72",
                                                "keydown 73 0", "keypress 105", "keydown 16 0",
                                                "keydown 49 1", "keypress 33"}));
}

TEST_F(KeyboardTest, KeysTypedWhileTheWindowOpensAreKeptAndComposed) {
  probe_->MapKeys({"dead_acute"});
  // The first keys go to the window as soon as it exists, before the program's first pump; the
  // first of them a dead key, which only an open input method composes.
  demo_ = std::make_unique<TChildProcess>(std::vector<std::string>{DESKTOP_DEMO},
                                          TEnvironment{{"DISPLAY", server_.Display()}});
  window_ = probe_->FindWindow(DemoCaption);
  ASSERT_NE(window_, 0u);
  ASSERT_TRUE(Eventually([&] { return probe_->IsShown(window_); }));
  Xdotool({"key", "--window", std::to_string(window_), "dead_acute", "e", "x"});
  std::vector<std::string> lines = Events();
  // What the window's appearing under the pointer caused does not count.
  std::erase_if(lines, [](const std::string& line) {
    return line.rfind("move", 0) == 0 || line.rfind("ready", 0) == 0;
  });
  // The dead key and the e become one key: the composed character.
  EXPECT_EQ(lines, (std::vector<std::string>{"keydown 0 0", "keypress 233", "keydown 88 0",
                                             "keypress 120"}));
}

class HeldKeyTest : public KeyboardTest {
 protected:
  void StartHolding() {
    StartDemo();
    demo_->Write("held\n");
    EXPECT_TRUE(LinesUntil("holding").empty());
  }
  // The events so far, without the key-up of the stroke that marked the end of the last ones.
  std::vector<std::string> HeldEvents() {
    std::vector<std::string> lines = Events();
    std::erase(lines, "keyup 93 0");
    return lines;
  }
};

TEST_F(HeldKeyTest, KeysComeUpWithTheirCodesAndARepeatIsAKeyDownAlone) {
  StartHolding();
  Xdotool({"keydown", "Left"});
  Xdotool({"keydown", "a"});
  // The server repeats the key pressed last, after its delay: key-downs and characters alone.
  EXPECT_EQ(LinesUntil("keypress 97"), (std::vector<std::string>{"keydown 37 0", "keydown 65 0"}));
  EXPECT_EQ(LinesUntil("keypress 97"), (std::vector<std::string>{"keydown 65 0"}));
  Xdotool({"keyup", "a"});
  Xdotool({"keyup", "Left"});
  std::vector<std::string> lines = HeldEvents();
  std::erase_if(lines, [](const std::string& line) {
    return line == "keydown 65 0" || line == "keypress 97";
  });
  EXPECT_EQ(lines, (std::vector<std::string>{"keyup 65 0", "keyup 37 0"}));
}
