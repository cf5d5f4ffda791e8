// The ways a run ends, for the Windows build under Wine: the diary program's escaped exceptions
// and crashes in scripted runs (the prefix keeps Wine's crash dialog away, tools/windows), each
// with its line on stderr; an escaped exception on the desktop shows its box first.
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include "WineSession.h"

namespace {
constexpr std::chrono::seconds Patience{30};
constexpr const char* Thrown = "malorix: the program ended because of an error it did not catch: ";
constexpr const char* Crashed = "malorix: the program crashed: ";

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
}  // namespace
