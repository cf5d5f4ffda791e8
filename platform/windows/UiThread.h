// The thread that owns the forms' windows and always pumps their messages, whatever the
// program's thread does, so that the windows stay responsive (painted, moved, closed) also while
// the program computes or loops without calling the kit. The program's thread has it create,
// show, move and destroy the windows (Run), which only a window's own thread may do in full.
#pragma once

#include <windows.h>

#include <functional>

class TUiThread {
 public:
  static constexpr UINT TickMilliseconds = 20;

  // Starts the thread; tick runs on it every TickMilliseconds. Where the system makes no message
  // window, one clear line on stderr and exit 1.
  explicit TUiThread(std::function<void()> tick);
  // Ends the thread and waits for it.
  ~TUiThread();
  TUiThread(const TUiThread&) = delete;
  TUiThread& operator=(const TUiThread&) = delete;

  // Runs work on the thread and returns once it is done; also while the thread is in a modal
  // loop (a box, the user moving the window), which handles sent messages.
  void Run(const std::function<void()>& work);

 private:
  static DWORD WINAPI Main(void* self);
  static LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  std::function<void()> tick_;
  HANDLE ready_ = nullptr;
  HANDLE thread_ = nullptr;
  // The thread's message-only window, which takes the work and the ticks.
  HWND host_ = nullptr;
  DWORD hostError_ = 0;
};

// The line of a window the system would not make, then exit 1.
[[noreturn]] void NoWindow(DWORD error);
