// Running figuren-script as a process: fork, a folder of its own, stdout and stderr to files.
#include "ScriptedFiguren.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/PngReader.h"

namespace {
std::string Contents(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}
}  // namespace

void ScriptedFiguren::SetUp() {
  std::string pattern = testing::TempDir() + "figuren_XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder_ = pattern + "/";
}

void ScriptedFiguren::TearDown() {
  std::filesystem::remove_all(folder_);
}

TFigurenRun ScriptedFiguren::Run(const std::string& script) {
  std::ofstream(folder_ + "script.txt")
      << "screen " << RunScreen.Width << " " << RunScreen.Height << "\n"
      << script;
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder_.c_str()) != 0) _exit(126);
    dup2(open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    dup2(open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    char program[] = "figuren-script";
    char scriptName[] = "script.txt";
    char* argv[] = {program, scriptName, nullptr};
    execv(FIGUREN_SCRIPT, argv);
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Contents(folder_ + "out.txt"),
          Contents(folder_ + "err.txt")};
}

TPicture ScriptedFiguren::Snapshot(const std::string& name) const {
  TPngPicture png = ReadPng(folder_ + name);
  return {png.Width, png.Height, std::move(png.Pixels)};
}
