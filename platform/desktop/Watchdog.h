// The desktop's watchdog: a thread that looks after a program which has stopped calling the kit
// (it loops in its own code). After Present without a kit call begun it shows what the program
// drew; after Unresponsive, the close button or Esc ends the process with the line of
// TEnding::NotResponding. It acts only while it holds the kit (KitCall.h), so it never shows a
// call half done, and it uses the X connection only then, when the program's thread cannot.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class TDesktopBackend;

class TWatchdog {
 public:
  static constexpr std::chrono::milliseconds Tick{20};
  static constexpr std::chrono::milliseconds Present{50};
  static constexpr std::chrono::seconds Unresponsive{1};

  explicit TWatchdog(TDesktopBackend& backend);
  // Stops the thread and waits for it.
  ~TWatchdog();
  TWatchdog(const TWatchdog&) = delete;
  TWatchdog& operator=(const TWatchdog&) = delete;

 private:
  void Run();
  // A close request or Esc waiting on the connection, taken from it.
  bool TakeCloseRequest();

  TDesktopBackend& backend_;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread thread_;
};
