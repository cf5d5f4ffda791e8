// The script parser: what each line becomes, the messages for bad lines, and any bytes at all.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/headless/Script.h"

namespace {

// An input entry and its line as text, to compare whole scripts at once.
std::string Describe(const TInput& input, int number) {
  const std::string line = std::to_string(number) + ": ";
  // Whatever is neither left nor right prints as M, so the middle button has no test of its own.
  const auto button = [](TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; };
  // The leading space lets the result be joined straight onto a command word: -5 and 7 give " -5
  // 7".
  const auto at = [](std::int32_t x, std::int32_t y) {
    return " " + std::to_string(x) + " " + std::to_string(y);
  };
  // A variant holds one alternative at a time and get_if gives null for the others, so the order
  // of these tests does not matter.
  if (const auto* p = std::get_if<TInputPress>(&input))
    return line + "press " + button(p->Button) + at(p->X, p->Y) + (p->Double ? " double" : "");
  if (const auto* m = std::get_if<TInputMove>(&input)) return line + "move" + at(m->X, m->Y);
  if (const auto* r = std::get_if<TInputRelease>(&input))
    return line + "release " + button(r->Button) + at(r->X, r->Y);
  if (std::holds_alternative<TInputDblClick>(input)) return line + "dblclick";
  // After the action come the virtual key, the shift state and the character, where -1 stands for
  // no character. An action that is neither Down nor Up prints as a whole stroke, "key".
  if (const auto* k = std::get_if<TInputKey>(&input)) {
    const char* action = k->Action == TInputKey::Down ? "keydown "
                         : k->Action == TInputKey::Up ? "keyup "
                                                      : "key ";
    return line + action + std::to_string(k->VirtualKey) + " " + std::to_string(k->Shift) + " " +
           std::to_string(k->Character);
  }
  if (const auto* w = std::get_if<TInputWheel>(&input))
    return line + "wheel " + std::to_string(w->Notches);
  if (std::holds_alternative<TInputClose>(input)) return line + "close";
  // The milliseconds are printed only when they are not zero, so "wait 0" and "wait 0 ms" look
  // alike here.
  if (const auto* w = std::get_if<TInputWait>(&input))
    return line + "wait " + std::to_string(w->Pumps) +
           (w->Milliseconds ? " then " + std::to_string(w->Milliseconds) + " ms" : "");
  // Whatever got past the tests above must be a snapshot. For another alternative std::get throws
  // std::bad_variant_access, so a new kind of input needs its own test before this line.
  return line + "snapshot " + std::get<TInputSnapshot>(input).Path;
}

// LineOf takes an index into Inputs, not a line number, so the loop must hand the same index to
// both.
std::vector<std::string> Steps(const TScript& script) {
  std::vector<std::string> steps;
  for (std::size_t i = 0; i < script.Inputs.size(); ++i)
    steps.push_back(Describe(script.Inputs[i], script.LineOf(i)));
  return steps;
}

TEST(ScriptTest, EachLineBecomesItsInput) {
  const TScript script = ParseScript(
      "\xEF\xBB\xBF# a comment\r\n"
      "screen 640 480\n"
      "\n"
      "   press 10 20   # select\n"
      "move -5 7\n"
      "release 11 21 right\r\n"
      "click 1 2 middle\n"
      "dblclick 3 4\n"
      "key Ctrl+Tab\n"
      "type aB \n"
      "wait 3\n"
      "snapshot out dir/shot 1.png  \n"
      "close\n",
      "t.txt");
  // The streamed operand is evaluated only when the check fails, so Errors[0] is not read from an
  // empty vector on a pass.
  EXPECT_TRUE(script.Errors.empty()) << script.Errors[0];
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(script.Screen, (TSize{640, 480}));
  // A click gives two entries and a dblclick five, its second press marked double. In "key 9 4 -1"
  // Tab is key 9 with Ctrl as shift state 4 and no character. The space ending "type aB " is typed
  // as key 32, while the spaces after the snapshot's file name are dropped.
  EXPECT_EQ(Steps(script),
            (std::vector<std::string>{"4: press L 10 20", "5: move -5 7", "6: release R 11 21",
                                      "7: press M 1 2", "7: release M 1 2", "8: press L 3 4",
                                      "8: release L 3 4", "8: dblclick", "8: press L 3 4 double",
                                      "8: release L 3 4", "9: key 9 4 -1", "10: key 65 0 97",
                                      "10: key 66 1 66", "10: key 32 0 32", "11: wait 3",
                                      "12: snapshot out dir/shot 1.png", "13: close"}));
}

TEST(ScriptTest, KeysAreHeldFromKeydownToKeyupAndTheWheelTurnsByNotches) {
  // Left and left both give key 37, so case does not matter in that name. With a letter it sets
  // the shift state: a gives 65 with 0 and A gives 65 with 1, so the keyup differs from its
  // keydown in that field. The seed is the largest unsigned 32-bit value.
  const TScript script = ParseScript(
      "seed 4294967295\nkeydown Left\nkeydown a\nkeydown Shift+b\nkeyup A\nkeyup left\n"
      "wheel 3\nwheel -1\n",
      "t.txt");
  EXPECT_TRUE(script.Errors.empty()) << script.Errors[0];
  // Seed is an optional, so this check also fails if no seed was stored at all.
  EXPECT_EQ(script.Seed, 4294967295u);
  // A key going down types what its stroke types; coming up, nothing.
  EXPECT_EQ(Steps(script),
            (std::vector<std::string>{"2: keydown 37 0 -1", "3: keydown 65 0 97",
                                      "4: keydown 66 1 66", "5: keyup 65 1 -1", "6: keyup 37 0 -1",
                                      "7: wheel 3", "8: wheel -1"}));
}

TEST(ScriptTest, WithoutAScreenLineTheSizeIsLeftOpen) {
  // Zero is the smallest count that wait accepts, and it still makes an input.
  const TScript script = ParseScript("key a\nwait 0\n", "t.txt");
  EXPECT_TRUE(script.Errors.empty());
  // A missing screen line leaves the optional empty instead of filling in a size, so a caller can
  // tell it from a size that was asked for.
  EXPECT_FALSE(script.Screen.has_value());
  EXPECT_EQ(Steps(script), (std::vector<std::string>{"1: key 65 0 97", "2: wait 0"}));
}

// Message leaves out the "s.txt:3: " prefix, which the test adds to each case.
struct TBadLine {
  const char* Line;
  const char* Message;
};

class BadLineTest : public ::testing::TestWithParam<TBadLine> {};

TEST_P(BadLineTest, IsReportedWithFileAndLine) {
  const TScript script = ParseScript(std::string("# first\nkey a\n") + GetParam().Line, "s.txt");
  // Stopping here keeps the next line from indexing an empty vector, and a second error for the
  // same line fails too.
  ASSERT_EQ(script.Errors.size(), 1u);
  EXPECT_EQ(script.Errors[0], std::string("s.txt:3: ") + GetParam().Message);
}

// Numbers are tried just past their limits: 2147483648 is one above the largest 32-bit value, and
// a number of 23 digits is still out of range, not malformed. The bounds of wait depend on its
// unit, 1000000 pumps but 2147483647 ms. Quoted words come back escaped, with a quote as \x22 and
// a backslash as \x5C, and are cut when long. Each test is named after its index, so inserting a
// case renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Script, BadLineTest,
    ::testing::Values(
        TBadLine{"prss 1 2", "unknown command \"prss\""},
        TBadLine{"Press 1 2", "unknown command \"Press\""},
        TBadLine{"press 1", "usage: press X Y [left|right|middle]"},
        TBadLine{"click 1 2 left 4", "usage: click X Y [left|right|middle]"},
        TBadLine{"move 1 2 left", "usage: move X Y"},
        TBadLine{"press a 2", "\"a\" is not a whole number"},
        TBadLine{"press 1 +2", "\"+2\" is not a whole number"},
        TBadLine{"press 1.5 2", "\"1.5\" is not a whole number"},
        TBadLine{"press 2147483648 0",
                 "\"2147483648\" is out of range (-2147483648 to 2147483647)"},
        TBadLine{"release 0 99999999999999999999999",
                 "\"99999999999999999999999\" is out of range (-2147483648 to 2147483647)"},
        TBadLine{"dblclick 1 2 top", "unknown mouse button \"top\" (left, right or middle)"},
        TBadLine{"key", "usage: key NAME (e.g. key Enter, key Ctrl+Tab, key a)"},
        TBadLine{"key Ctrl Tab", "usage: key NAME (e.g. key Enter, key Ctrl+Tab, key a)"},
        TBadLine{"key Entr", "unknown key \"Entr\""},
        TBadLine{"key Meta+a", "unknown modifier \"Meta\" (Shift, Ctrl or Alt)"},
        TBadLine{"type", "usage: type TEXT"},
        TBadLine{"type a\x01", "the control character U+0001 cannot be typed"},
        TBadLine{"type \xC3(", "the text is not valid UTF-8"},
        TBadLine{"type \xE4\xB8\x80", "U+4E00 has no Windows-1252 code"},
        TBadLine{"wait", "usage: wait N (message pumps) or wait N ms"},
        TBadLine{"wait 5 s", "usage: wait N (message pumps) or wait N ms"},
        TBadLine{"wait -1 ms", "\"-1\" is out of range (0 to 2147483647)"},
        TBadLine{"wait 2147483648 ms", "\"2147483648\" is out of range (0 to 2147483647)"},
        TBadLine{"snapshot-at-end", "usage: snapshot-at-end FILE"},
        TBadLine{"wait -1", "\"-1\" is out of range (0 to 1000000)"},
        TBadLine{"wait 1000001", "\"1000001\" is out of range (0 to 1000000)"},
        TBadLine{"close now", "usage: close"},
        TBadLine{"keydown", "usage: keydown NAME (e.g. keydown Left)"},
        TBadLine{"keyup Left Right", "usage: keyup NAME (e.g. keydown Left)"},
        TBadLine{"keydown Lft", "unknown key \"Lft\""},
        TBadLine{"keydown \xC3\xA4", "\"\xC3\xA4\" has no key of its own to hold; type it instead"},
        TBadLine{"wheel", "usage: wheel N (notches, positive away from the user)"},
        TBadLine{"wheel 1.5", "\"1.5\" is not a whole number"},
        TBadLine{"wheel 1000001", "\"1000001\" is out of range (-1000000 to 1000000)"},
        TBadLine{"seed 1", "seed must come before the first event"},
        TBadLine{"snapshot", "usage: snapshot FILE"},
        TBadLine{"snapshot   ", "usage: snapshot FILE"},
        TBadLine{"screen 640 480", "screen must come before the first event"},
        TBadLine{"x\x01\"y\\", "unknown command \"x\\x01\\x22y\\x5C\""},
        TBadLine{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                 "unknown command \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...\""}),
    [](const auto& info) { return "Line" + std::to_string(info.index); });

TEST(ScriptTest, WaitsForTheClockAndSnapshotsAtTheEnd) {
  const TScript script = ParseScript(
      "snapshot-at-end last one.png \nwait 250 ms\nwait 0 ms\nkey a\nsnapshot-at-end b.png\n", "t");
  EXPECT_TRUE(script.Errors.empty()) << script.Errors[0];
  // Both files are kept in script order; the second line adds to the first instead of replacing it
  // or being refused.
  EXPECT_EQ(script.EndSnapshots, (std::vector<std::string>{"last one.png", "b.png"}));
  EXPECT_EQ(Steps(script),
            (std::vector<std::string>{"2: wait 0 then 250 ms", "3: wait 0", "4: key 65 0 97"}));
}

TEST(ScriptTest, ScreenSizeIsCheckedAndGivenOnce) {
  // Message is the whole text with its prefix here, because the line number differs from case to
  // case.
  struct TCase {
    const char* Text;
    const char* Message;
  };
  // In the last case the unknown command makes no input, yet it already counts as the first event,
  // so the screen line after it is refused. That script has two errors, which is why the loop
  // compares the last one.
  for (const TCase& c :
       {TCase{"screen 0 480", "t:1: \"0\" is out of range (1 to 8192)"},
        TCase{"screen 640 8193", "t:1: \"8193\" is out of range (1 to 8192)"},
        TCase{"screen 640", "t:1: usage: screen WIDTH HEIGHT"},
        TCase{"screen 1 1\nscreen 2 2", "t:2: the screen size was set on line 1"},
        TCase{"bad\nscreen 2 2", "t:2: screen must come before the first event"}}) {
    const TScript script = ParseScript(c.Text, "t");
    // The assertion leaves the test on failure, since calling back() on an empty vector is
    // undefined.
    ASSERT_FALSE(script.Errors.empty()) << c.Text;
    EXPECT_EQ(script.Errors.back(), c.Message);
  }
}

TEST(ScriptTest, SeedIsCheckedAndGivenOnce) {
  // 4294967296 is 2 to the power of 32, one past the largest seed, and -1 must be refused, not
  // wrapped round to 4294967295. The vector's type is spelled out because nested braces alone give
  // the loop nothing to deduce from.
  for (const auto& [text, message] : std::vector<std::pair<const char*, const char*>>{
           {"seed -1", "t:1: \"-1\" is out of range (0 to 4294967295)"},
           {"seed 4294967296", "t:1: \"4294967296\" is out of range (0 to 4294967295)"},
           {"seed", "t:1: usage: seed N"},
           {"seed 1\nseed 2", "t:2: the seed was set on line 1"}}) {
    const TScript script = ParseScript(text, "t");
    ASSERT_FALSE(script.Errors.empty()) << text;
    EXPECT_EQ(script.Errors.back(), message);
  }
  // Without a seed line the value stays empty and is not 0, which is a valid seed.
  EXPECT_FALSE(ParseScript("key a\n", "t").Seed.has_value());
}

TEST(ScriptTest, EveryBadLineIsReported) {
  const TScript script = ParseScript("oops\nkey a\nwait x\n\nclick 1\n", "t");
  EXPECT_EQ(script.Errors, (std::vector<std::string>{"t:1: unknown command \"oops\"",
                                                     "t:3: \"x\" is not a whole number",
                                                     "t:5: usage: click X Y [left|right|middle]"}));
}

TEST(ScriptTest, UnreadableFileIsOneError) {
  // The failure comes back as an entry in Errors, with the path but no line number, as no line was
  // read.
  const TScript missing = ReadScript("/nonexistent/script.txt");
  EXPECT_EQ(missing.Errors, std::vector<std::string>{
                                "/nonexistent/script.txt: cannot read the script: No such file or "
                                "directory"});
  const TScript directory = ReadScript("/");
  ASSERT_EQ(directory.Errors.size(), 1u);
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // the message begins with this text. The system's reason after it is left open.
  EXPECT_EQ(directory.Errors[0].rfind("/: cannot read the script: ", 0), 0u);
}

// Random text made of the script's own words and stray bytes: parsing must neither crash nor
// accept a line without its input.
TEST(ScriptTest, AnyBytesParseWithoutHarm) {
  // The NUL is built by count because a "\0" literal would convert to an empty string. The bytes
  // C3 and A4 are separate pieces, so they form a valid character only when they happen to meet.
  const std::vector<std::string> pieces{"press",
                                        "move",
                                        "release",
                                        "click",
                                        "dblclick",
                                        "key",
                                        "type",
                                        "wait",
                                        "snapshot",
                                        "close",
                                        "screen",
                                        " ",
                                        "\t",
                                        "\n",
                                        "\r",
                                        "#",
                                        "+",
                                        "Ctrl+",
                                        "Shift",
                                        "-",
                                        "1",
                                        "99999999999",
                                        "left",
                                        "\xC3",
                                        "\xA4",
                                        "\xFF",
                                        std::string(1, '\0'),
                                        "\xEF\xBB\xBF",
                                        "Enter",
                                        "a"};
  // The fixed seed gives the same texts on every run, so a failure can be repeated. The standard
  // fixes this generator's sequence but not that of its distributions, hence the plain remainders
  // below.
  std::mt19937 random(1234);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    // Between 0 and 23 pieces, so the empty script is tried as well.
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) {
      // About one piece in four is a single arbitrary byte; the rest come from the list, so that
      // many texts get past the command word.
      if (random() % 4 == 0)
        text += static_cast<char>(random() % 256);
      else
        text += pieces[random() % pieces.size()];
    }
    const TScript script = ParseScript(text, "f");
    // Lines are counted from 1, so a 0 would mean an input that belongs to no line.
    for (std::size_t i = 0; i < script.Inputs.size(); ++i) ASSERT_GT(script.LineOf(i), 0);
  }
}

}  // namespace
