// The windows' input as their thread takes it (UiThread.h), waiting for the program's thread,
// which hands it to the forms in its pump: the forms and their surfaces are the program's
// thread's alone. Adding wakes the program's wait at once.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/Forms.h"

class TWindowsWindow;

struct TWindowInput {
  enum TKind : std::uint8_t {
    MouseDown,
    MouseUp,
    MouseMove,
    Key,
    KeyUp,
    Wheel,
    Deactivate,
    CloseRequest,
    // The window got a new size: X and Y are the client size, SizeKind WM_SIZE's kind.
    Sized,
    // A part of the window the windows' thread could not paint (a kit call was in progress).
    Paint
  };
  TWindowsWindow* Window = nullptr;
  TKind Kind = MouseMove;
  TMouseButton Button = mbLeft;
  TShiftState Shift = 0;
  bool IsDouble = false;
  // Inside the backend's own resizing, whose size change needs no new fit.
  bool OwnResize = false;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::uint16_t VirtualKey = 0;
  int Character = -1;
  std::int32_t Notches = 0;
  WPARAM SizeKind = 0;
  TRect Damage = {};
};

class TInputQueue {
 public:
  TInputQueue();
  ~TInputQueue();
  TInputQueue(const TInputQueue&) = delete;
  TInputQueue& operator=(const TInputQueue&) = delete;

  void Add(const TWindowInput& input);
  // Whether input waits; a look without the lock, for the pump's quick path.
  bool Waiting() const { return waiting_.load(std::memory_order_acquire); }
  // Moves what waits, oldest first, into `into` (emptied first).
  void TakeAll(std::vector<TWindowInput>& into);
  // Drops what waits for a window that is gone.
  void Forget(const TWindowsWindow* window);
  // Signalled while input waits.
  HANDLE Arrived() const { return arrived_; }

 private:
  std::mutex mutex_;
  std::vector<TWindowInput> inputs_;
  std::atomic<bool> waiting_{false};
  HANDLE arrived_;
};
