// A private X server for one test: Xvfb (1280 x 1024, 24 bits unless asked otherwise) on a
// display number it chooses itself, so that tests run side by side, with openbox as its window
// manager unless asked otherwise; or any of the common window managers, started when the test
// says. Both are stopped when the object goes.
#pragma once

#include <sys/types.h>

#include <string>

class TXServer {
 public:
  // The screen as Xvfb takes it: width x height x depth.
  explicit TXServer(bool withWindowManager = true, const std::string& screen = "1280x1024x24");
  ~TXServer();
  TXServer(const TXServer&) = delete;
  TXServer& operator=(const TXServer&) = delete;

  // ":N"; empty when the server did not start.
  const std::string& Display() const { return display_; }
  // Starts a window manager by name: openbox, fluxbox, xfwm4, icewm or twm, with a home folder
  // of its own. Returns once it has taken charge of the root window, or with awaitManaging once
  // it frames new windows; false when it did neither in time.
  bool StartWindowManager(const std::string& name, bool awaitManaging);
  // Ends the server at once, as when it crashes.
  void Kill();

 private:
  pid_t server_ = -1;
  pid_t windowManager_ = -1;
  std::string display_;
  std::string home_;
};
