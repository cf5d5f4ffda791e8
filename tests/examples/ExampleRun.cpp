// Running an example as a process: fork, a folder of its own, no display, stdout and stderr to
// files. And the reference window, opened once per test process.
#include "ExampleRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/headless/HeadlessBackend.h"
#include "tests/platform/PngReader.h"

namespace {
std::string Contents(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}
}  // namespace

void ScriptedExample::SetUp() {
  std::string pattern = testing::TempDir() + "example_XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder_ = pattern + "/";
}

void ScriptedExample::TearDown() {
  std::filesystem::remove_all(folder_);
}

TExampleRun ScriptedExample::Run(const std::string& program, const std::string& script) {
  std::ofstream(folder_ + "script.txt")
      << "screen " << ExampleScreen.Width << " " << ExampleScreen.Height << "\n"
      << script;
  return RunWith(program, {"--script", "script.txt"});
}

TExampleRun ScriptedExample::RunWith(const std::string& program,
                                     const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder_.c_str()) != 0) _exit(126);
    dup2(open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    dup2(open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    unsetenv("DISPLAY");
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Contents(folder_ + "out.txt"),
          Contents(folder_ + "err.txt")};
}

TPicture ScriptedExample::Snapshot(const std::string& name) const {
  return ReadPicture(folder_ + name);
}

TPicture ReadPicture(const std::string& path) {
  TPngPicture png = ReadPng(path);
  return {png.Width, png.Height, std::move(png.Pixels)};
}

void WipeReferenceWindow() {
  if (!ScreenForm) {
    UseBackend(std::make_unique<THeadlessBackend>(ExampleScreen));
    // Never released: that would show the closing box.
    Bildschirm::Create().release();
  }
  ScreenForm->Surface().Fill(clWhite);
}

TPicture ReferencePicture() {
  return PictureOf(ScreenForm->Surface());
}
