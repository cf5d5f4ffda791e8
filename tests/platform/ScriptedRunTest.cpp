// Scripted runs end to end: a tiny program run as a process on a script, its log on stdout, its
// messages on stderr, its exit code and its snapshots.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PngReader.h"

namespace {

// Starts the scripted program in a fresh temporary folder for each test and collects what it
// leaves there. RunScript writes the script and calls Run, which forks, sends stdout and stderr to
// files, waits for the process to end and only then reads the files back. The tests compare those
// texts and the exit code, and decode the PNG snapshots to check single pixels. In these tests 0
// means a normal end, 1 a failed snapshot, 2 a refused script or command line, and 3 a script that
// ran out or waits for a clock that stands still.
struct TRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

class ScriptedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "scripted_run_XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs the writable string, and dir_ can be
    // set only after it.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // The closing slash lets file names be appended directly.
    dir_ = pattern + "/";
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  // Runs the program in the test's folder with these arguments.
  TRun Run(const std::vector<std::string>& args) {
    // From here the child must end in execv or _exit. Returning would run the rest of the tests a
    // second time in the copy of this process.
    const pid_t child = fork();
    if (child == 0) {
      // Relative names in scripts and arguments then land in the test's folder, and messages show
      // them without the temporary path.
      if (chdir(dir_.c_str()) != 0) _exit(126);
      // Truncating matters because several tests run the program more than once in the same
      // folder.
      const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, 1);
      dup2(err, 2);
      std::vector<char*> argv{const_cast<char*>("scripted_program")};
      // The pointers lead into the caller's strings, which stay alive until execv has copied them.
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(SCRIPTED_PROGRAM, argv.data());
      // Reached only if execv failed. _exit skips the exit handlers and buffered output inherited
      // from the test process.
      _exit(127);
    }
    int status = 0;
    // Waiting first makes sure both output files are complete before they are read.
    waitpid(child, &status, 0);
    // A process ended by a signal has no exit code and gives -1, which no test expects.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Contents("out.txt"), Contents("err.txt")};
  }
  TRun RunScript(const std::string& script) {
    std::ofstream(dir_ + "script.txt") << script;
    return Run({"script.txt"});
  }
  std::string Contents(const std::string& name) const {
    std::ostringstream text;
    // A missing or empty file gives an empty string, so a test that must tell the two apart needs
    // another check.
    text << std::ifstream(dir_ + name).rdbuf();
    return text.str();
  }

  std::string dir_;
};

TEST_F(ScriptedRunTest, LogsEveryBoxAndBeepThenTheExit) {
  // A box's text in Windows-1252 and in UTF-8 logs alike.
  const TRun run = RunScript("screen 640 480\ntype bmeuU\nwait 10\ntype q\n");
  // The first box asks for ClientWidth() - 110, which is 640 - 110 = 530, and its y of -1 is
  // logged as centred. The literals are split before "e" because a hex escape would swallow it as
  // another digit.
  EXPECT_EQ(run.Out,
            "beep\n"
            "box mtCustom \"Malorix\" \"Hallo \\\"Welt\\\"\" at 530 centred\n"
            "box mtError \"Malorix\" \"Fehler\" at centred centred\n"
            "box mtCustom \"Malorix\" \"Gr\xC3\xBC\xC3\x9F"
            "e\" at centred centred\n"
            "box mtCustom \"Malorix\" \"Gr\xC3\xBC\xC3\x9F"
            "e \xE2\x86\x92 \xE2\x82\xAC\" at centred centred\n"
            "exit 0\n");
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.ExitCode, 0);
}

TEST_F(ScriptedRunTest, LogsEveryToneAndStartsTheRandomNumbersFromTheScriptsSeed) {
  const std::string info = "box mtInformation \"Malorix\" ";
  // Without a seed line the random numbers start from 1. The tone is logged when it starts, and
  // ending it adds no line.
  EXPECT_EQ(RunScript("type tsq\n").Out,
            "tone 440 250\n" + info + "\"1\" at centred centred\nexit 0\n");
  // 4000000000 is above the largest signed 32-bit value, so it comes out right only if the seed
  // stays unsigned all the way.
  EXPECT_EQ(RunScript("seed 4000000000\ntype sq\n").Out,
            info + "\"4000000000\" at centred centred\nexit 0\n");
}

TEST_F(ScriptedRunTest, HaltEndsTheRunAndNamesTheFirstLineNotReached) {
  const TRun run = RunScript("type h\nwait 2\n\nkey b\n");
  EXPECT_EQ(run.Out, "exit 0\n");
  EXPECT_EQ(run.Err, "script.txt:4: the program ended before this line was reached\n");
  EXPECT_EQ(run.ExitCode, 0);
}

TEST_F(ScriptedRunTest, TheCloseButtonEndsTheRun) {
  // The program leaves its loop by itself only on q, so here the close input alone has to end the
  // run.
  const TRun run = RunScript("close\n");
  EXPECT_EQ(run.Out, "exit 0\n");
  EXPECT_EQ(run.ExitCode, 0);
}

TEST_F(ScriptedRunTest, AScriptThatRunsOutWhileTheProgramPollsEndsWithCode3) {
  // No q is typed, so the program would poll forever; the run is stopped, and the log has no exit
  // line.
  const TRun run = RunScript("type b\n");
  EXPECT_EQ(run.Out, "beep\n");
  EXPECT_EQ(run.Err, "script ended but the program is still running\n");
  EXPECT_EQ(run.ExitCode, 3);
}

TEST_F(ScriptedRunTest, BadScriptIsReportedBeforeTheProgramRuns) {
  const TRun run = RunScript("type b\nfoo\nwait x\n");
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err,
            "script.txt:2: unknown command \"foo\"\n"
            "script.txt:3: \"x\" is not a whole number\n");
  EXPECT_EQ(run.ExitCode, 2);
}

TEST_F(ScriptedRunTest, UsageErrorsEndWithCode2) {
  const TRun none = Run({});
  EXPECT_EQ(none.Err, "usage: scripted_program SCRIPT\n");
  EXPECT_EQ(none.ExitCode, 2);
  EXPECT_EQ(Run({"a", "b"}).ExitCode, 2);
  const TRun missing = Run({"missing.txt"});
  EXPECT_EQ(missing.Err, "missing.txt: cannot read the script: No such file or directory\n");
  EXPECT_EQ(missing.ExitCode, 2);
  EXPECT_EQ(missing.Out, "");
}

TEST_F(ScriptedRunTest, SnapshotWritesTheWindowAtThatPointOfTheRun) {
  // The click only stores the position; the p typed after it draws the pixel, so the two snapshots
  // differ in that pixel alone.
  const TRun run = RunScript(
      "screen 64 48\nsnapshot before.png\nclick 5 6\ntype p\nsnapshot after.png\ntype q\n");
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  const TPngPicture before = ReadPng(dir_ + "before.png");
  const TPngPicture after = ReadPng(dir_ + "after.png");
  ASSERT_EQ(after.Width, 64);
  ASSERT_EQ(after.Height, 48);
  std::vector<TColor> expected(64 * 48, clWhite);
  EXPECT_EQ(before.Pixels, expected);
  // Pixels are stored row by row, so x 5 and y 6 in a picture 64 wide is index 6 * 64 + 5 = 389.
  expected[6 * 64 + 5] = clRed;
  EXPECT_EQ(after.Pixels, expected);
}

TEST_F(ScriptedRunTest, WithoutAScreenLineTheScreenIs1280By1024) {
  EXPECT_EQ(RunScript("snapshot full.png\ntype q\n").ExitCode, 0);
  const TPngPicture picture = ReadPng(dir_ + "full.png");
  EXPECT_EQ(picture.Width, 1280);
  EXPECT_EQ(picture.Height, 1024);
}

TEST_F(ScriptedRunTest, ASnapshotThatCannotBeWrittenEndsTheRun) {
  const TRun run = RunScript("snapshot nodir/shot.png\ntype q\n");
  // The run stops at the failed snapshot, so the q after it is not reached and no exit line is
  // logged.
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "snapshot nodir/shot.png: No such file or directory\n");
  EXPECT_EQ(run.ExitCode, 1);
}

// Taken as the program ends, after whatever it drew last: here the pixel of the last key.
TEST_F(ScriptedRunTest, SnapshotAtEndTakesThePictureTheProgramLeaves) {
  const TRun run = RunScript("screen 8 8\nsnapshot-at-end end.png\nclick 2 3\ntype pq\n");
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "exit 0\n");
  const TPngPicture end = ReadPng(dir_ + "end.png");
  ASSERT_EQ(end.Width, 8);
  EXPECT_EQ(end.At(2, 3), clRed);
  // The program itself ends normally here; the failed picture alone turns the exit code into 1.
  const TRun unwritable = RunScript("snapshot-at-end nodir/end.png\ntype q\n");
  EXPECT_EQ(unwritable.Err, "snapshot nodir/end.png: No such file or directory\n");
  EXPECT_EQ(unwritable.ExitCode, 1);
}

// The tiny program never waits, so its clock never reaches the line after the wait.
TEST_F(ScriptedRunTest, AWaitForAClockThatStandsStillEndsWithCode3) {
  const TRun run = RunScript("wait 10 ms\ntype q\n");
  EXPECT_EQ(run.Err,
            "the script waits for the program's clock, but the program never calls Wait\n");
  EXPECT_EQ(run.ExitCode, 3);
}

}  // namespace
