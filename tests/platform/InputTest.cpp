// Input delivery on the headless backend: key strokes with the platform's virtual-key codes and
// characters and its dialog-key rule, typed text, the mouse with its double-click order and
// capture, the close request, and which form receives it all.
#include "HeadlessFixture.h"

namespace {

using Log = std::vector<std::string>;

class InputTest : public HeadlessTest {
 protected:
  // Delivers what was pushed beforehand: the input waits in the backend until the form is shown,
  // and one pump then hands it over. The form is gone on return, so each call logs into a new one.
  Log Deliver(bool withShift = false) {
    TLoggedForm form(withShift);
    Application.ProcessMessages();
    return form.Take();
  }
  // A refused name fails the test here, and the log returned is then empty.
  Log Key(std::string_view name) {
    EXPECT_TRUE(Headless().PushKey(name)) << name;
    return Deliver();
  }
};

struct TKeyCase {
  const char* Name;
  // The events in order; an empty log means that the form gets nothing at all.
  Log Delivered;
};

class KeyNameTest : public InputTest, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(KeyNameTest, DeliversKeyDownThenItsCharacter) {
  EXPECT_EQ(Key(GetParam().Name), GetParam().Delivered);
}

// Tab and Shift+Tab are kept from the form as dialog keys, but with Ctrl they arrive as key 9
// without a character. Ctrl with a letter gives its place in the alphabet: a is 1, z is 26. The
// comma, the plus and the umlaut have no key code here and come as key 0 with their character.
// Tests are named by index, since gtest allows no "+" in a name, so a case put in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyNameTest,
    ::testing::Values(
        TKeyCase{"Enter", {"key 13", "char 13"}}, TKeyCase{"Ctrl+Enter", {"key 13", "char 10"}},
        TKeyCase{"Backspace", {"key 8", "char 8"}}, TKeyCase{"Tab", {}}, TKeyCase{"Shift+Tab", {}},
        TKeyCase{"Ctrl+Tab", {"key 9"}}, TKeyCase{"Ctrl+Shift+Tab", {"key 9"}},
        TKeyCase{"Esc", {"key 27", "char 27"}}, TKeyCase{"Space", {"key 32", "char 32"}},
        TKeyCase{"Left", {"key 37"}}, TKeyCase{"Ctrl+Left", {"key 37"}}, TKeyCase{"Up", {"key 38"}},
        TKeyCase{"Right", {"key 39"}}, TKeyCase{"Down", {"key 40"}}, TKeyCase{"Home", {"key 36"}},
        TKeyCase{"End", {"key 35"}}, TKeyCase{"PageUp", {"key 33"}},
        TKeyCase{"PageDown", {"key 34"}}, TKeyCase{"Insert", {"key 45"}},
        TKeyCase{"Delete", {"key 46"}}, TKeyCase{"Pause", {"key 19"}},
        TKeyCase{"Scroll", {"key 145"}}, TKeyCase{"Print", {"key 44"}}, TKeyCase{"F1", {"key 112"}},
        TKeyCase{"Shift+F1", {"key 112"}}, TKeyCase{"F12", {"key 123"}},
        TKeyCase{"a", {"key 65", "char 97"}}, TKeyCase{"Shift+a", {"key 65", "char 65"}},
        TKeyCase{"A", {"key 65", "char 65"}}, TKeyCase{"Ctrl+a", {"key 65", "char 1"}},
        TKeyCase{"Ctrl+z", {"key 90", "char 26"}}, TKeyCase{"Alt+a", {"key 65"}},
        TKeyCase{"5", {"key 53", "char 53"}}, TKeyCase{"Ctrl+5", {"key 53"}},
        TKeyCase{",", {"key 0", "char 44"}}, TKeyCase{"+", {"key 0", "char 43"}},
        TKeyCase{"\xC3\xA4", {"key 0", "char 228"}}, TKeyCase{"enter", {"key 13", "char 13"}},
        TKeyCase{"Alt+F4", {"key 115", "close"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(InputTest, KeyStrokesCarryTheirShiftState) {
  Headless().PushKey("Ctrl+Tab");
  Headless().PushKey("Shift+a");
  Headless().PushKey("Alt+Left");
  // Shift adds 1, Alt 2 and Ctrl 4; the log gives no state for characters.
  EXPECT_EQ(Deliver(true), (Log{"key 9 s4", "key 65 s1", "char 65", "key 37 s2"}));
}

TEST_F(InputTest, KeysThatNoKeyboardGivesAreRefused) {
  for (const char* name : {"", "Foo", "Shift+", "Hyper+a", "Shift+1", "Alt+Tab", "Ctrl+,", "ab",
                           "\xFF", "\xE4\xB8\x80", "Shift+\xC3\xA4"}) {
    const TKeyInputs key = KeyByName(name);
    EXPECT_TRUE(key.Inputs.empty()) << name;
    EXPECT_FALSE(key.Error.empty()) << name;
    EXPECT_FALSE(Headless().PushKey(name)) << name;
  }
  // A refused name must leave nothing behind in the queue.
  EXPECT_EQ(Headless().PendingInputs(), 0u);
  // The name is quoted with its line break and its quotation mark escaped, so the message stays on
  // one line.
  EXPECT_EQ(KeyByName("a\n\"").Error, "unknown key \"a\\x0A\\x22\"");
}

TEST_F(InputTest, TypedTextIsOneKeyStrokePerCharacterInWindows1252) {
  ASSERT_TRUE(Headless().PushText("Hi 5,\xC3\xA4\xE2\x82\xAC\tx"));
  // Nine characters are typed but eight arrive, as the tab is kept back as a dialog key. The
  // capital H brings its own Shift, and the euro sign comes as 128, its Windows-1252 code.
  EXPECT_EQ(Deliver(true),
            (Log{"key 72 s1", "char 72", "key 73 s0", "char 105", "key 32 s0", "char 32",
                 "key 53 s0", "char 53", "key 0 s0", "char 44", "key 0 s0", "char 228", "key 0 s0",
                 "char 128", "key 88 s0", "char 120"}));
}

TEST_F(InputTest, TextThatCannotBeTypedIsRefused) {
  for (const char* text : {"a\x01", "\xFF", "\xC3", "\xED\xA0\x80", "\xE4\xB8\x80", "a\x7F"}) {
    EXPECT_FALSE(TypedText(text).Error.empty()) << text;
    EXPECT_FALSE(Headless().PushText(text)) << text;
  }
  // Text is refused as a whole: the good "a" in front of a bad character is not queued either.
  EXPECT_EQ(Headless().PendingInputs(), 0u);
}

TEST_F(InputTest, LeftDoubleClickArrivesAsPressReleaseDoubleClickPressRelease) {
  Headless().Push(DoubleClick(mbLeft, 10, 20));
  // 72 is the left button's 8 plus 64 for the double click, which marks the second press and not
  // the first. "dbl" comes before that press.
  EXPECT_EQ(Deliver(true),
            (Log{"down L 10 20 s8", "up L 10 20 s0", "dbl", "down L 10 20 s72", "up L 10 20 s0"}));
}

TEST_F(InputTest, OtherDoubleClicksAreTwoClicks) {
  Headless().Push(DoubleClick(mbRight, 1, 2));
  Headless().Push(DoubleClick(mbMiddle, 3, 4));
  EXPECT_EQ(Deliver(), (Log{"down R 1 2", "up R 1 2", "down R 1 2", "up R 1 2", "down M 3 4",
                            "up M 3 4", "down M 3 4", "up M 3 4"}));
}

TEST_F(InputTest, HeldButtonsShowInTheShiftState) {
  Headless().Push({TInputPress{mbLeft, 1, 1}, TInputPress{mbRight, 2, 2}, TInputMove{3, 3},
                   TInputRelease{mbLeft, 4, 4}, TInputRelease{mbRight, 5, 5}});
  // Left counts 8 and right 16, so both held give 24. A press includes its own button, while a
  // release no longer does: 16 is left after the left button goes up.
  EXPECT_EQ(Deliver(true), (Log{"down L 1 1 s8", "down R 2 2 s24", "move 3 3 s24", "up L 4 4 s16",
                                "up R 5 5 s0"}));
}

TEST_F(InputTest, HeldButtonKeepsReportingTheMouseOutsideTheWindow) {
  // The press at 10, 10 is inside the form of 200 x 100 and captures the mouse until the release,
  // so positions outside arrive unclipped, negative ones too.
  Headless().Push({TInputPress{mbLeft, 10, 10}, TInputMove{-5, 300}, TInputMove{250, -40},
                   TInputRelease{mbLeft, 999, 999}});
  EXPECT_EQ(Deliver(), (Log{"down L 10 10", "move -5 300", "move 250 -40", "up L 999 999"}));
}

TEST_F(InputTest, WithoutAButtonTheMouseOutsideTheWindowIsNotReported) {
  // The client area runs from 0 to 199 and from 0 to 99, so 200 and 100 are just outside and 199,
  // 99 is its last pixel. A press outside starts no capture, and its release is dropped as well.
  Headless().Push({TInputMove{-1, 5}, TInputPress{mbLeft, 200, 5}, TInputRelease{mbLeft, 5, 100},
                   TInputMove{199, 99}});
  EXPECT_EQ(Deliver(), (Log{"move 199 99"}));
}

TEST_F(InputTest, CloseButtonAsksTheForm) {
  Headless().Push(TInputClose{});
  // The logged form refuses the close, so the run goes on and the log can be read.
  EXPECT_EQ(Deliver(), (Log{"close"}));
}

TEST_F(InputTest, InputGoesToTheActiveForm) {
  TLoggedForm back;
  // Shown last, so this is the active form.
  TLoggedForm front;
  Headless().PushKey("x");
  Application.ProcessMessages();
  EXPECT_TRUE(back.Take().empty());
  EXPECT_EQ(front.Take(), (Log{"key 88", "char 120"}));
}

TEST_F(InputTest, InputWaitsUntilAFormIsShown) {
  Headless().PushKey("x");
  Application.ProcessMessages();
  // With no form to receive it, the pump leaves the key in the queue instead of dropping it.
  EXPECT_EQ(Headless().PendingInputs(), 1u);
  EXPECT_EQ(Deliver(), (Log{"key 88", "char 120"}));
}

}  // namespace
