// The desktop backend: the platform's windows, input, message boxes and bell on the user's X
// desktop, through FLTK 1.3. Input reaches the forms only inside ProcessMessages and the modal
// loop of a box, as FLTK dispatches events only there.
//
// When drawings reach the screen: changes are collected and shown whole, at the first pump after
// the program has drawn nothing for a moment (QuietSpell) and pumped several times meanwhile
// (QuietPumps: a figure command pumps a few times between hiding and drawing, and a moment of
// the process's being descheduled there is no pause in its drawing), so that a command that
// hides a figure and draws it anew is never seen half done; at least every FrameInterval while the
// program draws without pause, so that animations move; and before anything that blocks (a box, a
// wait, the end of the run). Once nothing was drawn for IdleAfter and the program has pumped
// InputPumps times since the last input was read (time enough to draw what the input asks for),
// each pump waits on the X connection for up to IdleWait, waking at once when input arrives, so
// that a polling program leaves the CPU quiet, also while the mouse moves over a picture it does
// not change; MALORIX_BUSY_POLL=1 keeps the pure busy poll.
// A program that stops calling the kit is looked after by the watchdog (Watchdog.h);
// MALORIX_WATCHDOG=0 goes without, for measuring what it costs.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "Watchdog.h"
#include "XSession.h"
#include "platform/Backend.h"

class TDesktopWindow;

class TDesktopBackend final : public TBackend {
 public:
  TDesktopBackend() = default;
  ~TDesktopBackend() override;
  TDesktopBackend(const TDesktopBackend&) = delete;
  TDesktopBackend& operator=(const TDesktopBackend&) = delete;

  void Start() override;
  TSize ScreenSize() override;
  TRect WorkArea() override;
  TRect FrameOfNewWindow() override;
  std::unique_ptr<TNativeWindow> CreateNativeWindow(TForm& form) override;
  void ProcessMessages() override;
  void ShowMessageBox(const TMessageBoxRequest& request) override;
  void Beep() override;
  std::int64_t Milliseconds() override;
  void WaitForInput(std::int64_t milliseconds) override;
  void Ending() override;

  // Shows what is waiting, then sleeps until the X connection has something to read, FLTK has
  // events or repaints due, or the timeout has passed (none when it is 0 or less); reads and
  // dispatches nothing. The pump after it looks at the connection at once. The kit's waits and
  // the idle pump's short waits both sleep here.
  void WaitForConnection(std::chrono::steady_clock::duration timeout);

  Display* XDisplay() const { return display_; }
  // While a box is shown the forms take no mouse or key input and no close request.
  bool InputBlocked() const { return modalDepth_ > 0; }
  // The frame the window manager gives a new window, asked once.
  const TFrameExtents& NewWindowFrame();

  void Register(TDesktopWindow& window);
  void Unregister(TDesktopWindow& window);
  // A window noted a change of its surface.
  void Changed();
  // Every window's waiting changes onto the screen.
  void ShowPending();

  using TClock = std::chrono::steady_clock;
  static constexpr std::chrono::microseconds QuietSpell{5};
  static constexpr int QuietPumps = 8;
  static constexpr std::chrono::milliseconds FrameInterval{16};
  static constexpr std::chrono::milliseconds IdleAfter{100};
  static constexpr std::chrono::milliseconds IdleWait{4};
  static constexpr int InputPumps = 64;

 private:
  static int OnXEvent(void* event, void* backend);
  // Whether the pump may wait a little on the connection: nothing has happened for a while.
  bool Idle(TClock::time_point now) const;

  Display* display_ = nullptr;
  std::vector<TDesktopWindow*> windows_;
  int connection_ = -1;
  int modalDepth_ = 0;
  Atom workAreaAtom_ = None;
  std::optional<TFrameExtents> newWindowFrame_;
  bool busyPoll_ = false;
  int completionType_ = -1;
  // When ProcessMessages last looked at the connection for new events.
  TClock::time_point lastLook_;
  const TClock::time_point started_ = TClock::now();
  // What Milliseconds read last.
  std::int64_t lastReading_ = 0;
  // The longest piece of a WaitForInput: late by 50 us at most.
  static constexpr std::chrono::milliseconds LongestSleep{50};
  static constexpr std::chrono::microseconds LookInterval{10};
  // Changes waiting: when the first and the last came; when the program last pumped.
  bool pending_ = false;
  TClock::time_point firstChange_, lastChange_, lastPump_;
  int pumpsSinceChange_ = 0;
  // The last change drawn, and the pumps since the last input was read.
  TClock::time_point lastActivity_;
  std::unique_ptr<TWatchdog> watchdog_;
  int pumpsSinceInput_ = 0;
};
