// The browser backend: the program runs in a web page, its windows are canvases, the screen is
// the browser's viewport. The program's loop keeps the browser's thread; the pump gives the
// browser its turn every few milliseconds, so the page stays alive and its input reaches the
// queue the pump takes events from. While the program is idle (it drew nothing for IdleAfter
// and has pumped InputPumps times since the last input) every turn is a sleep that input ends
// at once, with one pass of the program's loop between two sleeps: no polling meanwhile.
#pragma once

#include <vector>

#include "WebPage.h"
#include "platform/Backend.h"

class TWebWindow;

class TWebBackend : public TBackend {
 public:
  void Start() override;
  TSize ScreenSize() override;
  TRect WorkArea() override;
  std::unique_ptr<TNativeWindow> CreateNativeWindow(TForm& form) override;
  void ProcessMessages() override;
  void ShowMessageBox(const TMessageBoxRequest& request) override;
  void Beep() override;
  void Ending() override;
  // The page's monotonic clock, from the backend's start.
  std::int64_t Milliseconds() override;
  // Shows what was drawn and sleeps until input arrives or the time is up.
  void WaitForInput(std::int64_t milliseconds) override;

  void Register(TWebWindow& window);
  void Unregister(TWebWindow& window);
  // A window changed pixels: the program is not idle.
  void NoteDrawing();

  // The longest the program keeps the browser's thread between two turns of the browser; after
  // input was delivered, the next turn comes sooner, to show what the input changed.
  static constexpr double TurnInterval = 4;
  static constexpr double TurnAfterInput = 1;
  // The first turn comes later, a frame's time after the start: a scene drawn at once is then
  // shown at once, instead of in parts that each cost the browser a frame. Whatever the
  // interval, a turn comes as soon as the program has pumped QuietPumps times without drawing
  // since it drew: what it drew is shown once it is done.
  static constexpr double FirstTurnInterval = 16;
  static constexpr int QuietPumps = 64;
  // After this long without drawing, and InputPumps pumps after the last input (time enough to
  // draw what it asks for), the program counts as idle: its turns become sleeps that input ends
  // at once, of at most ClockSleep milliseconds while it reads the clock, which may tell it to
  // draw at any moment, and of at most IdleSleep otherwise.
  static constexpr double IdleAfter = 250;
  static constexpr int InputPumps = 64;
  static constexpr std::int32_t ClockSleep = 16;
  static constexpr std::int32_t IdleSleep = 250;
  // How pumps share a look at the clock (ProcessMessages).
  static constexpr double LookInterval = 0.05;
  static constexpr int MaxPumpsPerLook = 16;

 private:
  void Flush();
  void GiveTurn(double now);
  bool Idle(double now) const;
  void Deliver(const WebPage::TEvent& event);
  void Press(TForm& form, const WebPage::TEvent& event);
  void Release(TForm& form, const WebPage::TEvent& event);
  void Key(TForm& form, const WebPage::TEvent& event);
  bool Reaches(TForm& form, std::int32_t x, std::int32_t y) const;

  std::vector<TWebWindow*> windows_;
  int nextCanvas_ = 1;
  double start_ = 0;
  double lastTurn_ = 0;
  // The last drawing, the last look at the clock by the program, the pumps since the last input.
  double lastActivity_ = 0;
  double lastClockRead_ = 0;
  int pumpsSinceInput_ = 0;
  int pumpsSinceDrawing_ = 0;
  bool drawnSinceTurn_ = false;
  double turnInterval_ = FirstTurnInterval;
  double lastLook_ = 0;
  int pumpsSinceLook_ = 0;
  int pumpsPerLook_ = 1;
  TShiftState heldButtons_ = 0;
  bool ended_ = false;
};
