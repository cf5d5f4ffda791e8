// Running a program as a process: fork, a folder of its own, no display, stdout and stderr to
// files.
#include "ScriptedProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "tests/platform/PngReader.h"

namespace {
// Yields an empty string when the file is missing as well as when it is empty, so callers cannot
// tell the two apart.
std::string Contents(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}
}  // namespace

ScriptedProcess::ScriptedProcess(std::string folderPrefix)
    : folderPrefix_(std::move(folderPrefix)) {}

void ScriptedProcess::SetUp() {
  std::string pattern = testing::TempDir() + folderPrefix_ + "_XXXXXX";
  // mkdtemp replaces the six X's in place, so afterwards the pattern itself holds the new folder's
  // name.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder_ = pattern + "/";
}

void ScriptedProcess::TearDown() {
  std::filesystem::remove_all(folder_);
}

void ScriptedProcess::WriteScript(TSize screen, const std::string& script) const {
  // The temporary stream closes at the end of the statement, so the script is on disk before
  // Execute starts a program.
  std::ofstream(folder_ + "script.txt") << "screen " << screen.Width << " " << screen.Height << "\n"
                                        << script;
}

TProcessRun ScriptedProcess::Execute(const std::string& path, std::vector<std::string> argv,
                                     const TProcessSetup& setup) const {
  // These pointers reach into argv's own strings, which must stay unchanged until execv; the null
  // ends the list.
  std::vector<char*> words;
  for (std::string& word : argv) words.push_back(word.data());
  words.push_back(nullptr);
  const pid_t child = fork();
  // The child leaves only through execv or _exit, so it never returns into the test run it was
  // forked from.
  if (child == 0) {
    if (chdir(folder_.c_str()) != 0) _exit(126);
    dup2(open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    dup2(open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    if (setup.Stdout == TProcessSetup::TStdout::Full) dup2(open("/dev/full", O_WRONLY), 1);
    if (setup.Stdout == TProcessSetup::TStdout::Closed) close(1);
    // With the read end closed, a write raises SIGPIPE, or fails with EPIPE if that signal is
    // ignored.
    if (setup.Stdout == TProcessSetup::TStdout::BrokenPipe) {
      int ends[2];
      if (pipe(ends) != 0) _exit(126);
      close(ends[0]);
      dup2(ends[1], 1);
    }
    if (setup.FileSizeLimit > 0) {
      // An ignored signal stays ignored across execv, so writing past the limit fails with EFBIG
      // instead of killing the program.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlim_t bytes = static_cast<rlim_t>(setup.FileSizeLimit);
      const rlimit limit{bytes, bytes};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (setup.AddressSpaceLimit > 0) {
      const rlim_t bytes = static_cast<rlim_t>(setup.AddressSpaceLimit);
      const rlimit limit{bytes, bytes};
      setrlimit(RLIMIT_AS, &limit);
    }
    unsetenv("DISPLAY");
    // A relative path is resolved from folder_, because of the chdir above. execv returns only on
    // failure, which becomes status 127.
    execv(path.c_str(), words.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A program ended by signal 9 gives 137, one that exits with 3 gives 3.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
          Contents(folder_ + "out.txt"), Contents(folder_ + "err.txt")};
}

std::vector<std::string> ScriptedProcess::FileNames(const std::string& subfolder) const {
  std::vector<std::string> names;
  if (!std::filesystem::is_directory(folder_ + subfolder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ + subfolder))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no specified order; sorting makes the result comparable.
  std::sort(names.begin(), names.end());
  return names;
}

TPicture ScriptedProcess::Snapshot(const std::string& name) const {
  return ReadPicture(folder_ + name);
}

TPicture ReadPicture(const std::string& path) {
  TPngPicture png = ReadPng(path);
  return {png.Width, png.Height, std::move(png.Pixels)};
}
