// A kit program for the desktop tests of the screen's own members: a window of 200 x 100 that
// takes one command a line from stdin while it waits, and answers "done COMMAND" on stdout:
//   begin | end | draw (a black rectangle at 10,10 of 40 x 20) | clear | save PATH (answers
//   "done save 1" or "done save 0") | quit
#include <poll.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

namespace {
bool LineWaiting() {
  pollfd input{0, POLLIN, 0};
  return poll(&input, 1, 0) > 0;
}

void ScreenProgram() {
  TOwned<Bildschirm> screen = Bildschirm::Create(200, 100, "Kit screen");
  TOwned<Buntstift> pen = Buntstift::Create();
  pen->SetFillPattern(1);
  pen->MoveTo(10, 10);
  std::puts("ready");
  std::fflush(stdout);
  for (std::string line; line != "quit";) {
    Wait(5);
    if (!LineWaiting() || !std::getline(std::cin, line)) continue;
    std::string answer = line;
    if (line == "begin") screen->BeginUpdate();
    if (line == "end") screen->EndUpdate();
    if (line == "draw") pen->DrawRectangle(40, 20);
    if (line == "clear") screen->Clear();
    if (line.starts_with("save "))
      answer = "save " + std::to_string(screen->SaveToFile(line.substr(5)));
    std::printf("done %s\n", answer.c_str());
    std::fflush(stdout);
  }
  // Released the usual way: the test confirms the closing box.
}
}  // namespace

int main(int argc, char** argv) {
  return RunProgram(argc, argv, ScreenProgram);
}
