// What a test reads from the X server itself, not from our surface: windows by name, their
// geometry, frame and state, their pixels, the work area and the bell; and what it does to the
// desktop: reserve a strip at the top like a panel, cover a part of the screen.
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/Types.h"

struct _XDisplay;

class TXProbe {
 public:
  explicit TXProbe(const std::string& display);
  ~TXProbe();
  TXProbe(const TXProbe&) = delete;
  TXProbe& operator=(const TXProbe&) = delete;

  // The window with this title, waiting for it up to the timeout; 0 when none appears.
  unsigned long FindWindow(const std::string& title,
                           std::chrono::milliseconds timeout = std::chrono::seconds(10));
  bool Exists(unsigned long window);
  std::string Title(unsigned long window);
  // The client area and the window manager's frame around it, in screen coordinates.
  TRect ClientBounds(unsigned long window);
  TRect FrameBounds(unsigned long window);
  // A window manager has put the window into a frame window of its own.
  bool IsFramed(unsigned long window);
  bool IsMaximized(unsigned long window);
  // The names of the atoms a window property lists (_NET_WM_WINDOW_TYPE, _NET_WM_ALLOWED_ACTIONS).
  std::vector<std::string> AtomNames(unsigned long window, const std::string& property);
  // WM_TRANSIENT_FOR, 0 without one; WM_CLASS as "name/class".
  unsigned long TransientFor(unsigned long window);
  std::string WindowClass(unsigned long window);
  bool IsShown(unsigned long window);

  TSize ScreenSize();
  TRect WorkArea();
  // A panel along the top of the screen that the window manager keeps free; returns once the
  // work area has shrunk.
  void ReserveTop(std::int32_t height);

  // Pixels of a window's client area as TColor words (0x00BBGGRR), row by row.
  std::vector<TColor> Pixels(unsigned long window, const TRect& rect);
  TColor Pixel(unsigned long window, std::int32_t x, std::int32_t y);

  // A plain window above everything at that place on the screen.
  unsigned long Cover(const TRect& rect);
  void Uncover(unsigned long cover);

  // Gives keys without a keycode one of the spare ones, as a keyboard layout with them would;
  // xdotool would otherwise map them only for the moment it sends them.
  void MapKeys(const std::vector<std::string>& keysymNames);

  void WatchBell();
  bool BellRang(std::chrono::milliseconds timeout);

 private:
  // The window's ancestor just below the root.
  unsigned long TopLevel(unsigned long window);

  _XDisplay* display_;
  int xkbEventBase_ = -1;
};

// Polls the condition every 20 ms until it holds or the timeout passes; its last answer.
template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}
