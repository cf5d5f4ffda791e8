// The ways a run ends, for the Windows build under Wine: the diary program's escaped exceptions
// and crashes in scripted runs (the prefix keeps Wine's crash dialog away, tools/windows), each
// with its line on stderr; an escaped exception on the desktop shows its box first; a program
// that stopped calling the kit is shown and ended by the user.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "WineSession.h"

namespace {
constexpr std::chrono::seconds Patience{30};
constexpr const char* Thrown = "malorix: the program ended because of an error it did not catch: ";
constexpr const char* Crashed = "malorix: the program crashed: ";
constexpr const char* Caption = "Malorix Version 2.3.2";

// Whether a picture has the loop's line: a row of 100 black pixels on end.
bool HasTheLine(const TPicture& shown) {
  for (std::int32_t y = 0; y < shown.Height; ++y) {
    std::int32_t run = 0;
    for (std::int32_t x = 0; x < shown.Width; ++x)
      if ((run = shown.At(x, y) == clBlack ? run + 1 : 0) >= 100) return true;
  }
  return false;
}

// Windows writes its lines in text mode, ending in CR LF.
std::string WithoutReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

struct TWineEnding {
  const char* Argument;
  // The exit code, or -1 where Wine's own differs from Windows'.
  int ExitCode;
  std::string Err;
};

class EndingsOnWine : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(wine_.Ready()) << "Xvfb or wineserver did not start";
    std::ofstream(script_) << "screen 120 80\nwait 50 ms\ntype q\n";
  }
  void TearDown() override { std::remove(script_.c_str()); }

  TWineSession& wine_ = TWineSession::Get();
  std::string script_ = testing::TempDir() + "wine-ending-" + std::to_string(getpid()) + ".txt";
};

TEST_F(EndingsOnWine, AnEscapedExceptionShowsItsBoxOnTheDesktop) {
  auto program = wine_.Start(DIARY_EXE, {"range"});
  ASSERT_EQ(WithoutReturns(program->ReadLine(Patience).value_or("")), "ready")
      << program->ErrorOutput();
  ASSERT_NE(wine_.Probe().FindWindow("Malorix Version 2.3.2", Patience), 0u);
  ASSERT_EQ(wine_.Run({"xdotool", "type", "q"}), 0);
  ASSERT_NE(wine_.Probe().FindWindow("Fehler", Patience), 0u) << "no box";
  ASSERT_EQ(wine_.Run({"xdotool", "key", "Return"}), 0);
  EXPECT_EQ(program->Wait(Patience), 1);
  EXPECT_NE(program->ErrorOutput().find(std::string(Thrown) + "std::out_of_range: "),
            std::string::npos)
      << program->ErrorOutput();
}

TEST_F(EndingsOnWine, ScriptedEachSaysWhatHappened) {
  const TWineEnding endings[] = {
      {"throw", 1, std::string(Thrown) + "std::runtime_error: x\n"},
      {"unknown", 1, std::string(Thrown) + "an exception of type int\n"},
      {"null", -1,
       std::string(Crashed) +
           "a memory access through a bad pointer (a null pointer, a deleted object, or an index "
           "far out of range)\n"},
      {"divide", -1, std::string(Crashed) + "an integer division by zero\n"},
      {"overflow", -1,
       std::string(Crashed) +
           "its stack overflowed (a recursion that never ends, or a local array far too large)\n"},
  };
  for (const TWineEnding& ending : endings) {
    SCOPED_TRACE(ending.Argument);
    auto program = wine_.Start(DIARY_EXE, {ending.Argument, "--script", script_});
    EXPECT_EQ(WithoutReturns(program->ReadLine(Patience).value_or("")), "ready");
    const std::optional<int> code = program->Wait(Patience);
    ASSERT_TRUE(code.has_value());
    if (ending.ExitCode >= 0) {
      EXPECT_EQ(*code, ending.ExitCode);
    }
    // Wine adds its own report of a crash around the kit's line.
    EXPECT_NE(WithoutReturns(program->ErrorOutput()).find(ending.Err), std::string::npos)
        << program->ErrorOutput();
  }
}
// A program looping in its own code after drawing a line and a text: what it drew is shown,
// though the program's thread never pumps again, and once it has made no kit call for a second
// Esc or the close button ends it, saying it did not respond.
TEST_F(EndingsOnWine, AProgramThatStopsCallingTheKitIsShownAndEndedByTheUser) {
  for (const bool byEsc : {true, false}) {
    SCOPED_TRACE(byEsc ? "Esc" : "the close button");
    auto program = wine_.Start(DIARY_EXE, {"loop"});
    ASSERT_EQ(WithoutReturns(program->ReadLine(Patience).value_or("")), "ready")
        << program->ErrorOutput();
    const unsigned long window = wine_.Probe().FindWindow(Caption, Patience);
    ASSERT_NE(window, 0u);
    const TRect frame = wine_.Probe().ClientBounds(window);
    const TSize screen = wine_.Probe().ScreenSize();
    const TRect seen = frame.Intersect({0, 0, screen.Width, screen.Height});
    ASSERT_EQ(wine_.Run({"xdotool", "type", "q"}), 0);
    const auto typed = std::chrono::steady_clock::now();
    ASSERT_TRUE(Eventually([&] { return HasTheLine(wine_.Shown(seen)); }, Patience))
        << "the line is not shown";
    const auto shownAfter = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - typed);
    std::printf("the line shown %lld ms after the key\n",
                static_cast<long long>(shownAfter.count()));
    // Within the second after which the user may end it, with room for a loaded machine.
    EXPECT_LT(shownAfter.count(), 1000);
    // The close button is the last of the caption's three, drawn by Wine at the frame's corner.
    if (byEsc)
      ASSERT_EQ(wine_.Run({"xdotool", "key", "Escape"}), 0);
    else
      ASSERT_EQ(wine_.Run({"xdotool", "mousemove", std::to_string(frame.Right - 15),
                           std::to_string(frame.Top + 12), "click", "1"}),
                0);
    // Its last kit call was before the line was shown: a second has not passed yet.
    EXPECT_FALSE(program->Wait(std::chrono::milliseconds(300)).has_value())
        << "ended before a second without a kit call";
    EXPECT_EQ(program->Wait(Patience), 3);
    EXPECT_EQ(WithoutReturns(program->ErrorOutput()),
              "malorix: the program did not respond for a second (it made no call of the kit) and "
              "was ended\n");
  }
}
}  // namespace
