// A fixture that runs a program as a process of its own, in a folder of the test's own, on a
// script the test writes there; what it printed, its exit code and its snapshots come back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Types.h"
#include "tests/figures/Pictures.h"

struct TProcessRun {
  // As a shell shows it: 128 plus the signal's number for a death by a signal.
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// How a run's surroundings are spoilt, to see how the program copes.
struct TProcessSetup {
  enum class TStdout { File, Full, Closed, BrokenPipe };
  // out.txt, /dev/full, no stdout at all, or a pipe whose reader has gone (as `| head -0`).
  TStdout Stdout = TStdout::File;
  // Files the process writes may grow to this many bytes, as on a full disk (SIGXFSZ ignored);
  // 0 for no limit.
  long FileSizeLimit = 0;
  // The process's address space, as `ulimit -v` sets it, in bytes; 0 for no limit.
  long AddressSpaceLimit = 0;
};

class ScriptedProcess : public testing::Test {
 protected:
  // The folder's name begins with the prefix, so a left-over folder tells whose it was.
  explicit ScriptedProcess(std::string folderPrefix);
  void SetUp() override;
  void TearDown() override;

  // Writes script.txt: the `screen` line for this screen by itself, then the script.
  void WriteScript(TSize screen, const std::string& script) const;
  // The names in the folder or in a folder in it, sorted; none when there is no such folder.
  std::vector<std::string> FileNames(const std::string& subfolder = "") const;
  // The program at PATH with these words as its argv (the name it is called by first), in the
  // folder and with no display; stdout and stderr read back from files.
  TProcessRun Execute(const std::string& path, std::vector<std::string> argv,
                      const TProcessSetup& setup = {}) const;
  // A snapshot of the last run; an empty picture when there is none.
  TPicture Snapshot(const std::string& name) const;
  // The test's folder, the runs' current directory, with a slash at the end.
  const std::string& Folder() const { return folder_; }

 private:
  std::string folderPrefix_;
  std::string folder_;
};

// A PNG file's pixels; an empty picture when there is no readable PNG.
TPicture ReadPicture(const std::string& path);
