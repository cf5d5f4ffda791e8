// The browser backend's services: the viewport, the pump and its turns, boxes and the beep.
#include "WebBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "WebKeys.h"
#include "WebWindow.h"

void TWebBackend::Start() {
  WebPage::Start();
  start_ = lastTurn_ = lastActivity_ = emscripten_get_now();
}

TSize TWebBackend::ScreenSize() {
  return WebPage::Viewport();
}

TRect TWebBackend::WorkArea() {
  const TSize viewport = WebPage::Viewport();
  return {0, 0, viewport.Width, viewport.Height};
}

std::unique_ptr<TNativeWindow> TWebBackend::CreateNativeWindow(TForm& form) {
  return std::make_unique<TWebWindow>(*this, form, nextCanvas_++);
}

void TWebBackend::Register(TWebWindow& window) {
  windows_.push_back(&window);
}

void TWebBackend::Unregister(TWebWindow& window) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), &window), windows_.end());
}

void TWebBackend::NoteDrawing() {
  lastActivity_ = emscripten_get_now();
  pumpsSinceDrawing_ = 0;
  drawnSinceTurn_ = true;
}

std::int64_t TWebBackend::Milliseconds() {
  lastClockRead_ = emscripten_get_now();
  // Rounded up, as the desktop's clock is.
  return static_cast<std::int64_t>(std::ceil(lastClockRead_ - start_));
}

void TWebBackend::Flush() {
  for (TWebWindow* window : windows_) window->Flush();
}

void TWebBackend::GiveTurn(double now) {
  Flush();
  // A busy program gets the thread back as soon as the browser has handled what waits; an
  // idle one sleeps until input comes, and its next look at the clock sleeps again, so that an
  // idle page costs no CPU.
  if (Idle(now)) {
    WebPage::WaitForInput(now - lastClockRead_ < IdleAfter ? ClockSleep : IdleSleep);
  } else {
    WebPage::YieldToBrowser();
  }
  lastTurn_ = emscripten_get_now();
  turnInterval_ = TurnInterval;
  drawnSinceTurn_ = false;
}

bool TWebBackend::Idle(double now) const {
  return pumpsSinceInput_ >= InputPumps && now - lastActivity_ >= IdleAfter;
}

void TWebBackend::ProcessMessages() {
  if (ended_) return;
  if (pumpsSinceInput_ < InputPumps) ++pumpsSinceInput_;
  if (pumpsSinceDrawing_ < QuietPumps) ++pumpsSinceDrawing_;
  // Events come only while the browser has its turn, so between two turns only the clock
  // matters. Looking at it costs about 100 ns, more than the rest of a pump: quick pumps share
  // one look, as many as come in LookInterval at the pace since the last look, at most
  // MaxPumpsPerLook, so that a run of slow pumps delays a turn by little.
  if (++pumpsSinceLook_ >= pumpsPerLook_) {
    const double now = emscripten_get_now();
    const double pace = (now - lastLook_) / pumpsSinceLook_;
    pumpsPerLook_ = pace * MaxPumpsPerLook <= LookInterval
                        ? MaxPumpsPerLook
                        : std::max(1, static_cast<int>(LookInterval / pace));
    pumpsSinceLook_ = 0;
    lastLook_ = now;
    const bool drawingDone = drawnSinceTurn_ && pumpsSinceDrawing_ >= QuietPumps;
    if (Idle(now) || drawingDone || now - lastTurn_ >= turnInterval_) GiveTurn(now);
  }
  WebPage::TEvent event;
  while (WebPage::NextEvent(event)) {
    Deliver(event);
    pumpsSinceInput_ = 0;
    turnInterval_ = TurnAfterInput;
  }
}

void TWebBackend::WaitForInput(std::int64_t milliseconds) {
  Flush();
  if (milliseconds > 0 && !WebPage::InputPending())
    WebPage::WaitForInput(static_cast<std::int32_t>(std::min<std::int64_t>(milliseconds, 1 << 30)));
  lastTurn_ = emscripten_get_now();
}

void TWebBackend::Deliver(const WebPage::TEvent& event) {
  if (event.Type == WebPage::TEvent::Resize) {
    for (TWebWindow* window : windows_) window->Refit();
    return;
  }
  TForm* form = Screen.ActiveForm();
  if (!form) return;
  switch (event.Type) {
    case WebPage::TEvent::Press:
      Press(*form, event);
      break;
    case WebPage::TEvent::Move:
      if (Reaches(*form, event.X, event.Y))
        form->DispatchMouseMove(heldButtons_ | event.Modifiers, event.X, event.Y);
      break;
    case WebPage::TEvent::Release:
      Release(*form, event);
      break;
    case WebPage::TEvent::KeyStroke:
    case WebPage::TEvent::KeyUp:
      Key(*form, event);
      break;
    case WebPage::TEvent::Wheel:
      form->DispatchMouseWheel(event.X);
      break;
    case WebPage::TEvent::Blur:
      form->DispatchDeactivate();
      break;
    default:
      break;
  }
}

bool TWebBackend::Reaches(TForm& form, std::int32_t x, std::int32_t y) const {
  // Outside the client area the mouse reaches the window only while a button is held.
  return heldButtons_ != 0 || form.Surface().Contains(x, y);
}

void TWebBackend::Press(TForm& form, const WebPage::TEvent& event) {
  if (!Reaches(form, event.X, event.Y)) return;
  const auto button = static_cast<TMouseButton>(event.Button);
  heldButtons_ |= ButtonState(button);
  // The browser counts the clicks by the system's double-click rule; every second one of the
  // left button completes a double click, which the platform reports before that press.
  const bool isDouble = button == mbLeft && event.Detail >= 2 && event.Detail % 2 == 0;
  if (isDouble) form.DispatchDblClick();
  const TShiftState shift = heldButtons_ | event.Modifiers | (isDouble ? ssDouble : 0);
  form.DispatchMouseDown(button, shift, event.X, event.Y);
}

void TWebBackend::Release(TForm& form, const WebPage::TEvent& event) {
  if (!Reaches(form, event.X, event.Y)) return;
  const auto button = static_cast<TMouseButton>(event.Button);
  heldButtons_ &= static_cast<TShiftState>(~ButtonState(button));
  form.DispatchMouseUp(button, heldButtons_ | event.Modifiers, event.X, event.Y);
}

void TWebBackend::Key(TForm& form, const WebPage::TEvent& event) {
  TWebKeyStroke stroke;
  stroke.Key = event.Key;
  stroke.Code = event.Code;
  stroke.Character = static_cast<char32_t>(event.Character);
  stroke.Modifiers = static_cast<TShiftState>(event.Modifiers);
  stroke.AltGraph = event.AltGraph != 0;
  const TWebKey key = TranslateWebKey(stroke);
  if (event.Type == WebPage::TEvent::KeyUp)
    form.DispatchKeyUp(key.VirtualKey, key.Shift | heldButtons_);
  else
    form.DispatchKey(key.VirtualKey, key.Shift | heldButtons_, key.Character);
}

void TWebBackend::ShowMessageBox(const TMessageBoxRequest& request) {
  Flush();
  WebPage::ShowBox(request.Kind, request.Caption, request.Text, request.X, request.Y);
  lastTurn_ = lastActivity_ = emscripten_get_now();
}

void TWebBackend::Beep() {
  WebPage::Beep();
}

void TWebBackend::Ending() {
  if (ended_) return;
  ended_ = true;
  // Whatever was drawn last stays in the page.
  Flush();
  WebPage::End();
}
