// A private X server for one test: Xvfb (1280 x 1024, 24 bits unless asked for another depth) on
// a display number it chooses itself, so that tests run side by side, with openbox as its window
// manager unless asked otherwise. Both are stopped when the object goes.
#pragma once

#include <sys/types.h>

#include <string>

class TXServer {
 public:
  explicit TXServer(bool withWindowManager = true, int depth = 24);
  ~TXServer();
  TXServer(const TXServer&) = delete;
  TXServer& operator=(const TXServer&) = delete;

  // ":N"; empty when the server did not start.
  const std::string& Display() const { return display_; }
  // Ends the server at once, as when it crashes.
  void Kill();

 private:
  pid_t server_ = -1;
  pid_t windowManager_ = -1;
  std::string display_;
};
