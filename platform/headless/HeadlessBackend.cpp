// The headless backend: windows that only know their client size, and the input queue.
#include "HeadlessBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/EscapedText.h"
#include "platform/PngFile.h"

namespace {
// A window without decorations: its client area is its bounds, or the work area when it is
// maximised or aligned to the client area. A minimised window keeps its content.
class THeadlessWindow final : public TNativeWindow {
 public:
  // Sharing the display keeps the screen size and the present counter valid for as long as the
  // window lives. The form is only referred to and must outlive the window.
  THeadlessWindow(std::shared_ptr<THeadlessBackend::TDisplay> display, TForm& form)
      : display_(std::move(display)), form_(form) {}

  void SetCaption(const std::string&) override {}
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                 std::int32_t height) override {
    origin_ = {left, top};
    bounds_ = {width, height};
    if (shown_) Fit();
  }
  void Show(TWindowState state) override {
    shown_ = true;
    state_ = state;
    Fit();
  }
  void Present(const TRect&) override { ++display_->Presents; }
  // A window that fills the work area starts at the screen's corner.
  TPoint Origin() override {
    return state_ == wsMaximized || form_.Align() == alClient ? TPoint{} : origin_;
  }

 private:
  void Fit() {
    if (state_ == wsMinimized) return;
    const TSize screen = display_->Screen;
    if (state_ == wsMaximized || form_.Align() == alClient) {
      form_.ClientResized(screen.Width, screen.Height);
      return;
    }
    // The window system keeps a window within the screen's size.
    form_.ClientResized(std::clamp(bounds_.Width, 0, screen.Width),
                        std::clamp(bounds_.Height, 0, screen.Height));
  }

  std::shared_ptr<THeadlessBackend::TDisplay> display_;
  TForm& form_;
  TPoint origin_;
  // The size as requested, before clamping. On a screen 1024 wide a request for 2000 gives the
  // form 1024, while 2000 stays stored here.
  TSize bounds_;
  TWindowState state_ = wsNormal;
  bool shown_ = false;
};

// A file of the script's that could not be written, or a note on it, as one line on stderr.
void PrintFileNote(const char* verb, const std::string& path, const std::string& note) {
  std::fprintf(stderr, "%s %s: %s\n", verb, Escaped(path).c_str(), note.c_str());
}

// Joins several lambdas into one visitor, so that std::visit in Deliver picks the one for the
// input's type. An input type without a lambda does not compile.
template <class... Ts>
struct TOverloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
TOverloaded(Ts...) -> TOverloaded<Ts...>;
}  // namespace

THeadlessBackend::THeadlessBackend(TSize screen)
    : display_(std::make_shared<TDisplay>(TDisplay{screen})) {}

TSize THeadlessBackend::ScreenSize() {
  return display_->Screen;
}

TRect THeadlessBackend::WorkArea() {
  return {0, 0, display_->Screen.Width, display_->Screen.Height};
}

std::unique_ptr<TNativeWindow> THeadlessBackend::CreateNativeWindow(TForm& form) {
  return std::make_unique<THeadlessWindow>(display_, form);
}

std::int64_t THeadlessBackend::PresentCount() const {
  return display_->Presents;
}

// Null while there is no main form.
TSurface* THeadlessBackend::MainSurface() const {
  return Application.MainForm() ? &Application.MainForm()->Surface() : nullptr;
}

void THeadlessBackend::Push(TInput input) {
  queue_.push_back(std::move(input));
}

void THeadlessBackend::Push(const TInputs& inputs) {
  queue_.insert(queue_.end(), inputs.begin(), inputs.end());
}

void THeadlessBackend::PushAll(std::deque<TInput>&& inputs) {
  if (queue_.empty()) {
    queue_ = std::move(inputs);
  } else {
    for (TInput& input : inputs) queue_.push_back(std::move(input));
  }
  // A moved-from deque has unspecified content, so it is emptied explicitly; the caller gets an
  // empty queue back on both paths.
  inputs.clear();
}

// Inputs that come along with an error are queued all the same; false only reports the error.
// PushText does likewise.
bool THeadlessBackend::PushKey(std::string_view name) {
  const TKeyInputs key = KeyByName(name);
  Push(key.Inputs);
  return key.Error.empty();
}

bool THeadlessBackend::PushText(std::string_view utf8) {
  const TKeyInputs text = TypedText(utf8);
  Push(text.Inputs);
  return text.Error.empty();
}

// A limit of zero or less turns the stall count off.
void THeadlessBackend::SetIdleLimit(std::int64_t pumps, std::function<void(bool)> onStalled) {
  idleLimit_ = pumps;
  onStalled_ = std::move(onStalled);
}

void THeadlessBackend::ProcessMessages() {
  ++pumps_;
  if (recording_) SampleRecording(false);
  // Nothing scripted is left or waiting: the pump of a program that draws, once per kit call.
  if (queue_.empty()) {
    CountIdle(false);
    return;
  }
  DropFinishedWaits();
  // A wait at the head takes this pump; one for the clock only while the clock stands still.
  if (WaitsForClock()) {
    CountIdle(true);
    return;
  }
  if (!queue_.empty()) {
    if (auto* wait = std::get_if<TInputWait>(&queue_.front())) {
      --wait->Pumps;
      idlePumps_ = 0;
      return;
    }
  }
  bool delivered = false;
  // Handlers may pump again or queue more input: each entry leaves the queue before it is
  // delivered, and input queued meanwhile is delivered in this pass too.
  while (!queue_.empty() && !std::holds_alternative<TInputWait>(queue_.front())) {
    TForm* target = Screen.ActiveForm();
    if (!target) break;
    const TInput input = std::move(queue_.front());
    queue_.pop_front();
    delivered = true;
    Deliver(*target, input);
    Application.RunQueuedHandlers();
    DropFinishedWaits();
  }
  if (delivered) {
    idlePumps_ = 0;
  } else {
    CountIdle(!queue_.empty());
  }
}

void THeadlessBackend::DropFinishedWaits() {
  while (!queue_.empty()) {
    const auto* wait = std::get_if<TInputWait>(&queue_.front());
    if (!wait || wait->Pumps > 0) return;
    if (wait->Milliseconds > 0) {
      // The end is fixed when the wait is first examined here with its pumps used up, not when it
      // was queued: at clock 100, a wait of 50 ends at 150. The reset below lets the next wait
      // compute its own end.
      if (!waitEnds_) waitEnds_ = clock_ + wait->Milliseconds;
      if (clock_ < *waitEnds_) return;
      waitEnds_.reset();
    }
    queue_.pop_front();
  }
}

// Meant to be asked right after DropFinishedWaits: true then means that the head wait is
// unfinished and waitEnds_ is set, which WaitForInput relies on.
bool THeadlessBackend::WaitsForClock() const {
  if (queue_.empty()) return false;
  const auto* wait = std::get_if<TInputWait>(&queue_.front());
  return wait && wait->Pumps <= 0 && wait->Milliseconds > 0;
}

void THeadlessBackend::WaitForInput(std::int64_t milliseconds) {
  // The picture as the program leaves it before its clock moves on.
  SampleRecording(false);
  DropFinishedWaits();
  const std::int64_t step =
      std::clamp<std::int64_t>(milliseconds, 0, std::numeric_limits<std::int64_t>::max() - clock_);
  if (WaitsForClock()) {
    // The script goes on: the program is not stuck, however long it waits.
    clock_ = std::min(clock_ + step, *waitEnds_);
    idlePumps_ = 0;
    return;
  }
  const bool inputWaiting = !queue_.empty() && !std::holds_alternative<TInputWait>(queue_.front());
  if (inputWaiting && Screen.ActiveForm()) return;
  clock_ += step;
}

void THeadlessBackend::CountIdle(bool inputLeft) {
  // A program still taking the keys it was given is busy, even with the script's input all
  // delivered.
  if (Application.InputsTaken() != inputsTaken_) {
    inputsTaken_ = Application.InputsTaken();
    idlePumps_ = 0;
  }
  if (idleLimit_ <= 0 || ++idlePumps_ < idleLimit_) return;
  idlePumps_ = 0;
  if (onStalled_) onStalled_(inputLeft);
}

void THeadlessBackend::Deliver(TForm& form, const TInput& input) {
  std::visit(TOverloaded{
                 [&](const TInputPress& press) { Press(form, press); },
                 [&](const TInputMove& move) {
                   if (Reaches(form, move.X, move.Y))
                     form.DispatchMouseMove(heldButtons_, move.X, move.Y);
                 },
                 [&](const TInputRelease& release) { Release(form, release); },
                 [&](const TInputDblClick&) { form.DispatchDblClick(); },
                 [&](const TInputKey& key) { Key(form, key); },
                 [&](const TInputWheel& wheel) { form.DispatchMouseWheel(wheel.Notches); },
                 [&](const TInputClose&) { form.DispatchCloseRequest(); },
                 [](const TInputWait&) {},
                 [&](const TInputSnapshot& snapshot) { Snapshot(form, snapshot.Path); },
                 [&](const TInputRecord& record) { StartRecording(record); },
             },
             input);
}

bool THeadlessBackend::Reaches(TForm& form, std::int32_t x, std::int32_t y) const {
  // Outside the client area the mouse reaches the window only while a button is held.
  return heldButtons_ != 0 || form.Surface().Contains(x, y);
}

void THeadlessBackend::Press(TForm& form, const TInputPress& press) {
  if (!Reaches(form, press.X, press.Y)) return;
  // The button is added before the dispatch, so the handler sees it as held. ssDouble goes with
  // this one event only and is not kept in heldButtons_.
  heldButtons_ |= ButtonState(press.Button);
  const TShiftState shift = heldButtons_ | (press.Double ? ssDouble : 0);
  form.DispatchMouseDown(press.Button, shift, press.X, press.Y);
}

void THeadlessBackend::Release(TForm& form, const TInputRelease& release) {
  if (!Reaches(form, release.X, release.Y)) return;
  // Reaches was asked while the button still counted as held, so a release outside the client area
  // still ends a drag. The button is cleared before the dispatch, so the handler no longer sees it
  // in the shift state.
  heldButtons_ &= static_cast<TShiftState>(~ButtonState(release.Button));
  form.DispatchMouseUp(release.Button, heldButtons_, release.X, release.Y);
}

void THeadlessBackend::Key(TForm& form, const TInputKey& key) {
  if (key.Action != TInputKey::Up) form.DispatchKey(key.VirtualKey, key.Shift, key.Character);
  if (key.Action != TInputKey::Down && key.VirtualKey != 0)
    form.DispatchKeyUp(key.VirtualKey, key.Shift);
}

void THeadlessBackend::Snapshot(TForm& form, const std::string& path) {
  // A snapshot's moment is a frame of the recording too.
  SampleRecording(true);
  TForm& main = Application.MainForm() ? *Application.MainForm() : form;
  const std::string error = WritePngFile(main.Surface(), path);
  if (error.empty()) return;
  PrintFileNote("snapshot", path, error);
  std::exit(1);
}

void THeadlessBackend::StartRecording(const TInputRecord& record) {
  FinishRecording();
  const TSurface* surface = MainSurface();
  if (!surface) return;
  recording_ =
      std::make_unique<TRecording>(record.Path, record.EveryMilliseconds, *surface, clock_);
}

void THeadlessBackend::SampleRecording(bool force) {
  const TSurface* surface = MainSurface();
  if (!recording_ || !surface) return;
  const std::string note = recording_->Sample(*surface, display_->Presents, clock_, force);
  if (!note.empty()) PrintFileNote("record", recording_->Path(), note);
}

void THeadlessBackend::FinishRecording() {
  if (!recording_) return;
  SampleRecording(true);
  const std::unique_ptr<TRecording> recording = std::move(recording_);
  const std::string error = recording->Finish(clock_);
  if (error.empty()) return;
  PrintFileNote("record", recording->Path(), error);
  std::exit(1);
}

void THeadlessBackend::ShowMessageBox(const TMessageBoxRequest& request) {
  // Recorded before the callback runs, so the callback already finds the request in the list.
  boxes_.push_back(request);
  if (OnMessageBox) OnMessageBox(request);
}

void THeadlessBackend::Beep() {
  ++beeps_;
  if (OnBeep) OnBeep();
}

void THeadlessBackend::StartTone(std::int32_t frequency, std::int32_t milliseconds) {
  tones_.push_back({frequency, milliseconds});
  if (OnTone) OnTone(frequency, milliseconds);
}

void THeadlessBackend::Ending() {
  if (ended_) return;
  ended_ = true;
  FinishRecording();
  if (OnEnding) OnEnding();
}
