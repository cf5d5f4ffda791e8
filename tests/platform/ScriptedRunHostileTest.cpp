// Scripted runs under bad input and a hostile system: a broken stdout, a full disk, a script of
// garbage, no memory. Each run gives a clear message and a non-zero exit, and leaves no file
// half-written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/Script.h"
#include "tests/support/ScriptedProcess.h"

namespace {

// Runs the scripted program as a separate process under crippled conditions and compares its
// output, messages, exit code and the files it leaves. Each row of the main table pairs a script
// and a process setup with the expected outcome; the fixture writes the script into the test's
// folder and starts the program on it. Around each run an older picture is put in place and must
// survive unchanged. Refused scripts end with code 2, and failures once the program is running
// with code 1.
struct THostileRun {
  const char* What;
  std::string Script;
  TProcessSetup Setup;
  // Null means that the output is not compared, for runs where only the message and exit code are
  // fixed.
  const char* Out;
  std::string Err;
  int ExitCode;
};

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// Only the first 30 errors are printed in full and the rest are counted, so 100 bad lines end in
// "70 more".
std::string ManyBadLines() {
  std::string err;
  for (int line = 1; line <= 30; ++line)
    err += "script.txt:" + std::to_string(line) + ": unknown command \"oops\"\n";
  return err + "... and 70 more errors\n";
}

using TStdout = TProcessSetup::TStdout;

class ScriptedRunHostileTest : public ScriptedProcess {
 protected:
  ScriptedRunHostileTest() : ScriptedProcess("scripted_run_hostile") {}

  TProcessRun RunScript(const std::string& script, const TProcessSetup& setup) {
    // Binary mode keeps CR and NUL bytes as they are. The temporary stream is destroyed at the end
    // of the statement, which flushes and closes the file before the program starts.
    std::ofstream(Folder() + "script.txt", std::ios::binary) << script;
    return Execute(SCRIPTED_PROGRAM, {"scripted_program", "script.txt"}, setup);
  }
};

TEST_F(ScriptedRunHostileTest, EachEndsClearlyAndLeavesNoHalfFile) {
  // Forty beeps log 40 times 5 bytes, 200 in all, which is more than the 100 set for the full-disk
  // case.
  const std::string beeps = Repeated("type b\n", 40) + "type q\n";
  // Scripts with a NUL pass their length, since a plain literal would end at the NUL: "type
  // b\nty\0pe q\n" is 7 + 8 = 15 bytes. The longest line is 5 + (MaxScriptLine - 6) + 1 bytes,
  // exactly the bound, so its CR LF is not counted. For the size bound, 16777216 / 7 is 2396745,
  // whose lines fill 16777215 bytes; one more line crosses the bound and is the one named.
  const THostileRun runs[] = {
      {"stdout on a full device", beeps, TProcessSetup{TStdout::Full, 0, 0}, "",
       "cannot write to stdout: No space left on device\n", 1},
      {"no stdout", "type q\n", TProcessSetup{TStdout::Closed, 0, 0}, "",
       "cannot write to stdout: Bad file descriptor\n", 1},
      {"stdout on a full disk", beeps, TProcessSetup{TStdout::File, 100, 0}, nullptr,
       "cannot write to stdout: File too large\n", 1},
      {"a snapshot on a full disk", "snapshot shot.png\ntype q\n",
       TProcessSetup{TStdout::File, 1000, 0}, "", "snapshot shot.png: File too large\n", 1},
      {"terminal commands in a snapshot path", "snapshot \x1B[2J/shot.png\n",
       TProcessSetup{TStdout::File, 0, 0}, "",
       "snapshot \\x1B[2J/shot.png: No such file or directory\n", 1},
      {"a NUL byte in a snapshot path",
       std::string("snapshot a\0b.png\ntype q\n", 23),
       {},
       "",
       "script.txt:1: a NUL byte: this is no text\n",
       2},
      {"a NUL byte, refused where it is read, before the lines after it",
       std::string("type b\nty\0pe q\n", 15) + Repeated("oops\n", 3),
       {},
       "",
       "script.txt:2: a NUL byte: this is no text\n",
       2},
      {"a line beyond its bound",
       "type b\ntype " + std::string(MaxScriptLine, 'a') + "\n",
       {},
       "",
       "script.txt:2: the line is longer than 1048576 bytes\n",
       2},
      {"the longest line, ended by CR LF",
       "type " + std::string(MaxScriptLine - 6, 'x') + "q\r\n",
       {},
       nullptr,
       "",
       0},
      {"a script beyond its bound",
       Repeated("wait 1\n", MaxScriptSize / 7 + 1),
       {},
       "",
       "script.txt:" + std::to_string(MaxScriptSize / 7 + 1) +
           ": the file is larger than 16777216 bytes\n",
       2},
      {"terminal commands and bytes that are no UTF-8",
       "\x1B]0;hi\x07\xFF\xC3(\n",
       {},
       "",
       "script.txt:1: unknown command \"\\x1B]0;hi\\x07\\xFF\\xC3(\"\n",
       2},
      {"a flood of bad lines", Repeated("oops\n", 100), TProcessSetup{TStdout::File, 0, 0}, "",
       ManyBadLines(), 2},
      {"lines ending in CR alone",
       "screen 64 48\rtype b\rwait 2\rtype q\r",
       {},
       "beep\nexit 0\n",
       "",
       0},
      {"out of memory", "type o\n", TProcessSetup{TStdout::File, 0, 0}, "", "out of memory\n", 1},
      {"out of memory where no exception may leave",
       "type bO\n",
       {},
       "beep\n",
       "out of memory\n",
       1},
  };
  for (const THostileRun& run : runs) {
    // Adds the row's description to each failure below, as all rows share the same checks.
    SCOPED_TRACE(run.What);
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer's allocator reports a failed allocation itself instead of throwing.
    if (run.Err == "out of memory\n") continue;
#endif
    // A path cut off at its NUL would create a file named "a". Removing it first keeps one failed
    // row from spoiling the file list of the next.
    std::filesystem::remove(Folder() + "a");
    // Written afresh for each row, so that a snapshot that fails halfway would show up as changed
    // content.
    std::ofstream(Folder() + "shot.png") << "an older picture";
    const TProcessRun result = RunScript(run.Script, run.Setup);
    if (run.Out) {
      EXPECT_EQ(result.Out, run.Out);
    }
    EXPECT_EQ(result.Err, run.Err);
    EXPECT_EQ(result.ExitCode, run.ExitCode);
    std::ifstream older(Folder() + "shot.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "an older picture");
    // The list must match exactly, so a temporary file left behind fails the row as well.
    EXPECT_EQ(FileNames(),
              (std::vector<std::string>{"err.txt", "out.txt", "script.txt", "shot.png"}));
  }
}

// Names from outside (the script's, the program's own) are printed with what a terminal would
// obey escaped: control bytes and the bidirectional controls, such as U+202E.
TEST_F(ScriptedRunHostileTest, NamesFromOutsideArePrintedEscapedAndEndlessScriptsStopAtOnce) {
  struct TCase {
    std::vector<std::string> Argv;
    std::string Err;
  };
  // The program's own name is tested through the usage message, which prints argv[0]. /dev/zero
  // never ends, so this run finishes only because reading stops at the first NUL.
  for (const TCase& c : {
           TCase{{"scripted_program", "evil\x1B]0;pwned\x07\xE2\x80\xAEtxt.exe"},
                 "evil\\x1B]0;pwned\\x07\\xE2\\x80\\xAEtxt.exe: cannot read the script: No such "
                 "file or directory\n"},
           TCase{{"\x1B[2J\xD8\x9Cprogram"}, "usage: \\x1B[2J\\xD8\\x9Cprogram SCRIPT\n"},
           TCase{{"scripted_program", "/dev/zero"}, "/dev/zero:1: a NUL byte: this is no text\n"},
       }) {
    SCOPED_TRACE(c.Argv.back());
    const TProcessRun run = Execute(SCRIPTED_PROGRAM, c.Argv);
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_EQ(run.ExitCode, 2);
  }
}

TEST_F(ScriptedRunHostileTest, AFolderAsTheScriptIsRefused) {
  // The reason must be the system's own for a folder, in the same form as for a missing file, and
  // the exit code is again 2.
  std::filesystem::create_directory(Folder() + "folder");
  const TProcessRun run = Execute(SCRIPTED_PROGRAM, {"scripted_program", "folder"});
  EXPECT_EQ(run.Err, "folder: cannot read the script: Is a directory\n");
  EXPECT_EQ(run.ExitCode, 2);
}

}  // namespace
