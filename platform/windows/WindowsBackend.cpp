// The Windows backend's services: the window class, the windows' thread, the message pump that
// looks at the queues no more often than input needs, the boxes, the bell and the clock.
#include "WindowsBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "MessageBox.h"
#include "WindowsWindow.h"

namespace {
// An empty look at the queue costs tens of microseconds under Wine; a quarter of a millisecond
// between looks keeps that a tenth of a polling program's time and input prompt to the eye.
constexpr std::int64_t LookIntervalMicroseconds = 250;
// A window's changes are shown at the pump's next look at the queues: after a change the next
// look comes at once when the drawing has paused, that is once the program has drawn nothing for
// QuietSpell and pumped QuietPumps times meanwhile (a figure command pumps a few times between
// hiding a figure and drawing it anew, so that it is not seen half done), and one interval after
// the first change while the drawing goes on.
constexpr std::int64_t QuietSpellMicroseconds = 5;
constexpr int QuietPumps = 8;
}  // namespace

TWindowsBackend::TWindowsBackend() {
  LARGE_INTEGER frequency, now;
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) {
    frequency_ = frequency.QuadPart;
    QueryPerformanceCounter(&now);
    startTicks_ = now.QuadPart;
    lookInterval_ = frequency_ * LookIntervalMicroseconds / 1000000;
    quietSpell_ = frequency_ * QuietSpellMicroseconds / 1000000;
    idleAfter_ = frequency_ * IdleAfterMilliseconds / 1000;
  } else {
    startTicks_ = static_cast<std::int64_t>(GetTickCount64());
    idleAfter_ = IdleAfterMilliseconds;
  }
  lastLook_ = startTicks_ - lookInterval_;
  lastChange_ = startTicks_;
  lastClockRead_ = startTicks_ - idleAfter_;
}

std::int64_t TWindowsBackend::Ticks() const {
  if (frequency_ == 0) return static_cast<std::int64_t>(GetTickCount64());
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

std::int64_t TWindowsBackend::Milliseconds() {
  lastClockRead_ = Ticks();
  const std::int64_t elapsed = lastClockRead_ - startTicks_;
  if (frequency_ == 0) return elapsed;
  // In two steps, so that the product cannot overflow in a long run.
  return elapsed / frequency_ * 1000 + elapsed % frequency_ * 1000 / frequency_;
}

void TWindowsBackend::WaitForMessage(DWORD milliseconds) {
  // What was drawn is on the screen before the sleep, not after it.
  ShowPending();
  // Whatever arrives wakes it, also what is waiting already but was seen by an earlier look.
  HANDLE arrived = input_.Arrived();
  MsgWaitForMultipleObjectsEx(1, &arrived, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void TWindowsBackend::WaitForInput(std::int64_t milliseconds) {
  WaitForMessage(milliseconds <= 0          ? 0
                 : milliseconds >= INFINITE ? INFINITE - 1
                                            : static_cast<DWORD>(milliseconds));
  lastLook_ = Ticks() - lookInterval_;
}

void TWindowsBackend::Start() {
  // The surface's pixels are the screen's, also where the user scales the desktop up: the system
  // would otherwise stretch the window's picture and every mouse position with it.
  SetProcessDPIAware();
  const char* busy = std::getenv("MALORIX_BUSY_POLL");
  busyPoll_ = busy && std::strcmp(busy, "1") == 0;
  if (!RegisterFormWindowClass()) {
    std::fprintf(stderr, "malorix: cannot register the window class (error %lu)\n",
                 static_cast<unsigned long>(GetLastError()));
    std::exit(1);
  }
}

TSize TWindowsBackend::ScreenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

TRect TWindowsBackend::WorkArea() {
  RECT work;
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
    const TSize screen = ScreenSize();
    return {0, 0, screen.Width, screen.Height};
  }
  return {work.left, work.top, work.right, work.bottom};
}

TRect TWindowsBackend::FrameOfNewWindow() {
  return FrameOfFormWindow();
}

std::unique_ptr<TNativeWindow> TWindowsBackend::CreateNativeWindow(TForm& form) {
  auto window = std::make_unique<TWindowsWindow>(*this, form);
  windows_.push_back(window.get());
  return window;
}

TUiThread& TWindowsBackend::Ui() {
  if (!ui_) ui_ = std::make_unique<TUiThread>([this] { watchdog_.Tick(); });
  return *ui_;
}

void TWindowsBackend::CloseAsked() {
  watchdog_.CloseAsked();
}

void TWindowsBackend::PresentAll() {
  for (TWindowsWindow* window : windows_) window->PresentAll();
}

void TWindowsBackend::ShowPending() {
  for (TWindowsWindow* window : windows_) window->ShowPending();
}

void TWindowsBackend::Changed() {
  const std::int64_t now = Ticks();
  // The look by the interval, which would show a figure half drawn, counts from the first change.
  if (!changed_) lastLook_ = now;
  changed_ = true;
  pumpsSinceChange_ = 0;
  lastChange_ = now;
}

void TWindowsBackend::Destroyed(TWindowsWindow& window, HWND handle) {
  if (lastShown_ == handle) lastShown_ = nullptr;
  std::erase(windows_, &window);
}

bool TWindowsBackend::Idle(std::int64_t now) const {
  return !busyPoll_ && !changed_ && pumpsSinceMessage_ >= InputPumps &&
         now - lastChange_ >= idleAfter_ && !input_.Waiting();
}

void TWindowsBackend::ProcessMessages() {
  // The program calls this hundreds of thousands of times a second, nearly always with nothing
  // waiting: calls in quick succession share one look, which is no different from what arrived
  // in between arriving a little later.
  if (pumpsSinceMessage_ < InputPumps) ++pumpsSinceMessage_;
  if (pumpsSinceChange_ < QuietPumps) ++pumpsSinceChange_;
  std::int64_t now = Ticks();
  const bool drawingPaused =
      changed_ && pumpsSinceChange_ >= QuietPumps && now - lastChange_ >= quietSpell_;
  if (!drawingPaused && now - lastLook_ < lookInterval_) return;
  if (Idle(now)) {
    const bool watchesClock = now - lastClockRead_ < idleAfter_;
    WaitForMessage(watchesClock ? ClockWaitMilliseconds : IdleWaitMilliseconds);
    now = Ticks();
  }
  lastLook_ = now;
  if (changed_) ShowPending();
  changed_ = false;
  MSG message;
  bool dispatched = false;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    dispatched = true;
    pumpsSinceMessage_ = 0;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (input_.Waiting()) {
    dispatched = true;
    DeliverInput();
  }
  // The program acts on what came before it looks again; a look that took long would otherwise
  // be due again at once.
  if (dispatched) lastLook_ = Ticks();
}

void TWindowsBackend::DeliverInput() {
  pumpsSinceMessage_ = 0;
  input_.TakeAll(taken_);
  for (const TWindowInput& input : taken_) input.Window->Deliver(input);
}

void TWindowsBackend::ShowMessageBox(const TMessageBoxRequest& request) {
  ShowPending();
  modalDepth_.fetch_add(1, std::memory_order_relaxed);
  // The box belongs to its window's thread, which has the keyboard's focus to give it and goes
  // on painting the window beneath.
  if (ui_)
    ui_->Run([&] { RunMessageBox(lastShown_, request); });
  else
    RunMessageBox(lastShown_, request);
  modalDepth_.fetch_sub(1, std::memory_order_relaxed);
  lastLook_ = Ticks() - lookInterval_;
}

void TWindowsBackend::Beep() {
  MessageBeep(MB_OK);
}

void TWindowsBackend::Ending() {
  // Whatever was drawn last reaches the screen before the process goes.
  ShowPending();
  GdiFlush();
}
