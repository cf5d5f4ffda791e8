// Every way a scripted run ends, with the diary program: ended by Esc, by the close button and
// by its closing box it keeps every line of its file, and while it unwinds it shows no closing
// box and draws nothing; the other endings (an escaped exception, a script that ran out, a
// crash, no memory, a log nobody reads) each with their exit status and their line.
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/ScriptedProcess.h"

namespace {
constexpr TSize Screen{120, 80};

struct TEnding {
  const char* Name;
  const char* Script;
  const char* Out;
  bool Released;
};

void PrintTo(const TEnding& ending, std::ostream* out) {
  *out << ending.Name;
}

std::string DiaryLines(bool released) {
  std::string lines;
  for (int line = 1; line <= 100; ++line) lines += "line " + std::to_string(line) + "\n";
  return released ? lines + "end\n" : lines;
}

const TEnding Endings[] = {
    {"Esc", "key Esc\n",
     "box mtCustom \"Malorix\" \"Der Benutzer beendet das Programm vorzeitig mit der ESC-Taste\" "
     "at centred centred\nexit 0\n",
     false},
    {"CloseButton", "close\n", "exit 0\n", false},
    {"ClosingBox", "type q\n", "box mtCustom \"Malorix\" \"Beenden\" at 10 0\nexit 0\n", true},
};

class Unwinding : public ScriptedProcess, public testing::WithParamInterface<TEnding> {
 protected:
  Unwinding() : ScriptedProcess("unwinding") {}
};

TEST_P(Unwinding, KeepsTheWholeFileAndTheWindowAsItWas) {
  const TEnding& ending = GetParam();
  WriteScript(Screen, std::string("snapshot-at-end end.png\nwait 50 ms\n") + ending.Script);
  const TProcessRun run = Execute(DIARY_PROGRAM, {"diary", "--script", "script.txt"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, std::string("ready\n") + ending.Out);
  std::ifstream diary(Folder() + "diary.txt");
  std::stringstream text;
  text << diary.rdbuf();
  EXPECT_EQ(text.str(), DiaryLines(ending.Released));
  // The figure's line across the top is drawn only when it is released the ordinary way.
  const TPicture end = Snapshot("end.png");
  ASSERT_EQ(end.Width, Screen.Width);
  EXPECT_EQ(end.At(50, 5), ending.Released ? clBlack : clWhite);
}

INSTANTIATE_TEST_SUITE_P(EachWayOut, Unwinding, testing::ValuesIn(Endings),
                         [](const auto& info) { return std::string(info.param.Name); });

constexpr const char* BoxStart =
    "box mtError \"Fehler\" \"Das Programm wurde wegen eines Fehlers beendet, den es nicht "
    "abgefangen hat:\\n\\n";
constexpr const char* ErrStart =
    "malorix: the program ended because of an error it did not catch: ";
constexpr const char* Crashed = "malorix: the program crashed: ";

struct TOtherEnding {
  const char* Name;
  // The diary program's first argument: what the key q does.
  const char* Argument;
  const char* Script;
  int ExitCode;
  // What follows "ready" on stdout, and stderr.
  std::string Out;
  std::string Err;
  // Whether the stack unwound, so that the diary is complete (else it is empty).
  bool Unwound;
  TProcessSetup Setup = {};
};

void PrintTo(const TOtherEnding& ending, std::ostream* out) {
  *out << ending.Name;
}

std::string ExceptionOut(const std::string& detail) {
  return BoxStart + detail + "\" at centred centred\nexit 1\n";
}

const TOtherEnding OtherEndingRows[] = {
    {"Exception", "throw", "type q\n", 1, ExceptionOut("std::runtime_error: x"),
     std::string(ErrStart) + "std::runtime_error: x\n", true},
    {"OutOfRange", "range", "type q\n", 1,
     ExceptionOut("std::out_of_range: vector::_M_range_check: __n (which is 10) >= "
                  "this->size() (which is 3)"),
     std::string(ErrStart) +
         "std::out_of_range: vector::_M_range_check: __n (which is 10) >= this->size() (which "
         "is 3)\n",
     true},
    {"NotAStandardException", "unknown", "type q\n", 1, ExceptionOut("an exception of type int"),
     std::string(ErrStart) + "an exception of type int\n", true},
    {"ExceptionInAHandler", "close-query", "close\n", 1, ExceptionOut("std::logic_error: closed"),
     std::string(ErrStart) + "std::logic_error: closed\n", true},
    {"ScriptEnded", "return", "", 3, "", "script ended but the program is still running\n", true},
    {"NullPointer", "null", "type q\n", 128 + SIGSEGV, "",
     std::string(Crashed) +
         "a memory access through a bad pointer (a null pointer, a deleted object, or an index "
         "far out of range)\n",
     false},
    {"DivisionByZero", "divide", "type q\n", 128 + SIGFPE, "",
     std::string(Crashed) + "an integer division by zero\n", false},
    {"StackOverflow", "overflow", "type q\n", 128 + SIGSEGV, "",
     std::string(Crashed) +
         "its stack overflowed (a recursion that never ends, or a local array far too large)\n",
     false},
    {"Abort", "abort", "type q\n", 128 + SIGABRT, "",
     std::string(Crashed) + "it aborted (std::abort, a failed assert or std::terminate)\n", false},
};

class OtherEndings : public ScriptedProcess, public testing::WithParamInterface<TOtherEnding> {
 protected:
  OtherEndings() : ScriptedProcess("endings") {}
  std::string Diary() const {
    std::ifstream diary(Folder() + "diary.txt");
    std::stringstream text;
    text << diary.rdbuf();
    return text.str();
  }
};

TEST_P(OtherEndings, SayWhatHappenedWithTheirExitStatus) {
  const TOtherEnding& ending = GetParam();
#ifdef __SANITIZE_ADDRESS__
  // The sanitizer reports crashes and the stack's overflow itself.
  if (!ending.Unwound) GTEST_SKIP();
#endif
  WriteScript(Screen, std::string("wait 50 ms\n") + ending.Script);
  const TProcessRun run =
      Execute(DIARY_PROGRAM, {"diary", ending.Argument, "--script", "script.txt"}, ending.Setup);
  EXPECT_EQ(run.ExitCode, ending.ExitCode);
  EXPECT_EQ(run.Out, "ready\n" + ending.Out);
  EXPECT_EQ(run.Err, ending.Err);
  EXPECT_EQ(Diary(), ending.Unwound ? DiaryLines(false) : "");
}

INSTANTIATE_TEST_SUITE_P(EachWayOut, OtherEndings, testing::ValuesIn(OtherEndingRows),
                         [](const auto& info) { return std::string(info.param.Name); });

using Limits = OtherEndings;

// Out of memory is one line, the guide's, with no closing box before it.
TEST_F(Limits, OutOfMemoryIsOneLine) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer's allocator reports a failed allocation itself";
#endif
  WriteScript({4000, 4000}, "type q\n");
  const TProcessRun run = Execute(DIARY_PROGRAM, {"diary", "--script", "script.txt"},
                                  {.AddressSpaceLimit = 45000L << 10});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "out of memory\n");
}

// A log nobody reads (`| head -0`) is a failing write, reported as any other.
TEST_F(Limits, ABrokenPipeIsAFailingWrite) {
  WriteScript(Screen, "type q\n");
  const TProcessRun run = Execute(DIARY_PROGRAM, {"diary", "--script", "script.txt"},
                                  {.Stdout = TProcessSetup::TStdout::BrokenPipe});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, "cannot write to stdout: Broken pipe\n");
}

// A program working through a long backlog of typed keys is not idle: the Enter after 100000
// characters still ends the line (of which 17 fit the window; the rest beep).
TEST_F(Limits, ALongBacklogOfKeysIsNotIdle) {
  WriteScript(Screen, "wait 50 ms\ntype q\ntype " + std::string(100000, 'a') + "\nkey Enter\n");
  const TProcessRun run = Execute(DIARY_PROGRAM, {"diary", "readline", "--script", "script.txt"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_TRUE(run.Out.ends_with("box mtCustom \"Malorix\" \"Beenden\" at 10 0\nexit 0\n"));
  EXPECT_EQ(Diary(), DiaryLines(false) + "read 17\nend\n");
}
// A write past `ulimit -f` fails as a write: the snapshot's error, no file left behind, instead
// of the death by SIGXFSZ that the shell's default would give.
TEST_F(Limits, AWritePastTheFileSizeLimitFails) {
  WriteScript({400, 300}, "snapshot big.png\ntype q\n");
  const std::string command = "cd '" + Folder() +
                              "' && ulimit -f 1 && exec '" DIARY_PROGRAM
                              "' --script script.txt >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream err(Folder() + "err.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(err), {}),
            "snapshot big.png: File too large\n");
  EXPECT_EQ(FileNames(),
            (std::vector<std::string>{"diary.txt", "err.txt", "out.txt", "script.txt"}));
}
}  // namespace
