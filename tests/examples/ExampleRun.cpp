// Running an example as a process on a script or on arguments of its own. And the reference
// window, opened once per test process.
#include "ExampleRun.h"

#include <memory>
#include <utility>

#include "platform/headless/HeadlessBackend.h"

TExampleRun ScriptedExample::Run(const std::string& program, const std::string& script) {
  WriteScript(ExampleScreen, script);
  return RunWith(program, {"--script", "script.txt"});
}

TExampleRun ScriptedExample::RunWith(const std::string& program,
                                     const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return Execute(program, std::move(argv));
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
