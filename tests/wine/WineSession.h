// Programs built for Windows, run under Wine on an X server of the tests' own: one Xvfb, one
// Wine prefix whose virtual desktop fills the screen, and one wineserver kept running for the
// whole test program, so that Wine's start-up is paid once. Inside the virtual desktop every
// window of the program is an X window of its own, its pixels readable from the desktop's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/XProbe.h"
#include "tests/desktop/XServer.h"
#include "tests/figures/Pictures.h"

class TWineSession {
 public:
  // The session of this test program, started on first use.
  static TWineSession& Get();
  ~TWineSession();

  bool Ready() const { return ready_; }
  const std::string& Display() const { return server_.Display(); }
  TXProbe& Probe() { return *probe_; }
  // Starts a Windows program under Wine with the session's prefix and display; the arguments
  // follow its name.
  std::unique_ptr<TChildProcess> Start(const std::string& program,
                                       const std::vector<std::string>& arguments = {});
  // Runs a host tool (xdotool) against the session's display; its exit code.
  int Run(const std::vector<std::string>& command);

  // The screen rectangle of a maximised window's client area, told from its white rows and
  // columns inside the window's frame; empty when none is found.
  TRect ClientOf(unsigned long window);
  // Pixels of a screen rectangle as the virtual desktop shows them.
  TPicture Shown(const TRect& rect);
  // The virtual desktop's X window, once a program has started; 0 before.
  unsigned long Desktop() const { return desktop_; }

 private:
  TWineSession();
  TEnvironment Environment() const;

  TXServer server_{false};
  std::unique_ptr<TXProbe> probe_;
  unsigned long desktop_ = 0;
  bool ready_ = false;
};
