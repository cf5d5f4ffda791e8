// Forms, the application object and the screen, over the chosen backend.
#include "Forms.h"

#include <algorithm>

#include "Backend.h"
#include "Endings.h"
#include "KitCall.h"
#include "SysUtils.h"

namespace {
// Carries input from a backend to a form's event handlers, and drawing from a form's surface to
// its window. The Dispatch methods queue records in the one Application; ProcessMessages lets the
// backend pump, then RunQueuedHandlers passes the records to Deliver, which calls the handlers. In
// the other direction the surface reports changed rectangles, which go to the window at once or
// gather in unshown_ during an update. A form has no native window before Show, so its caption,
// bounds and window state are kept in the form until then.
constexpr std::uint16_t VkTab = 9;

TApplication& TheApplication() {
  // Built on first use, so the references below bind to a finished object, and never deleted, so
  // no destructor takes it away while the process exits.
  static TApplication* application = new TApplication;  // lives until the process ends
  return *application;
}
TScreen& TheScreen() {
  static TScreen* screen = new TScreen;
  return *screen;
}
}  // namespace

TApplication& Application = TheApplication();
TScreen& Screen = TheScreen();

// ---- TForm -------------------------------------------------------------------------------------

TForm::TForm() : surface_(0, 0, color_), canvas_(surface_) {
  // The callback holds this form's address, so the form must stay where it was built. The update
  // depth is tested before the window, so changes made to a hidden form during an update are
  // gathered too.
  surface_.OnChange = [this](const TRect& rect) {
    if (updateDepth_ > 0)
      unshown_ = unshown_.Union(rect);
    else if (window_)
      window_->Present(rect);
  };
}

TForm::~TForm() {
  // The screen and the input queue hold plain pointers to the form; both must let go of it here,
  // or a later pump would deliver input to a destroyed form.
  if (Screen.ActiveForm() == this) Screen.SetActiveForm(nullptr);
  Application.Forget(this);
}

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (window_) window_->SetCaption(caption);
}

void TForm::SetTop(std::int32_t top) {
  top_ = top;
  ApplyBounds();
}
void TForm::SetLeft(std::int32_t left) {
  left_ = left;
  ApplyBounds();
}
void TForm::SetWidth(std::int32_t width) {
  width_ = width;
  ApplyBounds();
}
void TForm::SetHeight(std::int32_t height) {
  height_ = height;
  ApplyBounds();
}

void TForm::ApplyBounds() {
  if (window_) window_->SetBounds(left_, top_, width_, height_);
}

void TForm::SetWindowState(TWindowState state) {
  windowState_ = state;
  if (window_) window_->Show(state);
}

void TForm::SetAlign(TAlign align) {
  align_ = align;
}

void TForm::SetColor(TColor color) {
  color_ = color & ColorMask;
}

void TForm::Show() {
  // The window is made once, and gets its caption and bounds before it is first shown; later calls
  // only show and activate it again.
  if (!window_) {
    window_ = CurrentBackend().CreateNativeWindow(*this);
    window_->SetCaption(caption_);
    window_->SetBounds(left_, top_, width_, height_);
  }
  window_->Show(windowState_);
  Screen.SetActiveForm(this);
}

void TForm::Repaint() {
  if (HaltUnwinding()) return;
  surface_.Fill(color_);
  Update();
}

void TForm::Update() {
  // Every change is shown as it is reported, so nothing waits.
}

void TForm::BeginUpdate() {
  ++updateDepth_;
}

void TForm::EndUpdate() {
  // The test for 0 comes first, so a surplus call cannot drive the depth negative. With two nested
  // updates the first call lowers the depth from 2 to 1 and returns; the second reaches 0 and
  // presents. The gathered area is clipped because the surface may have shrunk since it was drawn
  // on.
  if (updateDepth_ == 0 || --updateDepth_ > 0) return;
  const TRect unshown = unshown_.Intersect(surface_.Bounds());
  unshown_ = {};
  if (window_ && !unshown.IsEmpty()) window_->Present(unshown);
}

void TForm::SetClientWidth(std::int32_t width) {
  const TRect frame = CurrentBackend().FrameOfNewWindow();
  // The frame's sides are added as thicknesses: a client width of 800 with 8 pixels on either side
  // gives an outer width of 816.
  SetWidth(width + frame.Left + frame.Right);
}

void TForm::SetClientHeight(std::int32_t height) {
  const TRect frame = CurrentBackend().FrameOfNewWindow();
  SetHeight(height + frame.Top + frame.Bottom);
}

TPoint TForm::Origin() const {
  return window_ ? window_->Origin() : TPoint{left_, top_};
}

void TForm::ClientResized(std::int32_t width, std::int32_t height) {
  clientWidth_ = std::max(width, 0);
  clientHeight_ = std::max(height, 0);
  const TSize screen = CurrentBackend().ScreenSize();
  // Only the surface is limited to the screen: a client 2500 pixels wide on a screen of 1920 keeps
  // ClientWidth at 2500 but gets a surface of 1920. A resize that leaves the surface's size alone
  // ends early and reports no change.
  const std::int32_t surfaceWidth = std::min(clientWidth_, std::max(screen.Width, 0));
  const std::int32_t surfaceHeight = std::min(clientHeight_, std::max(screen.Height, 0));
  if (surfaceWidth == surface_.Width() && surfaceHeight == surface_.Height()) return;
  surface_.Resize(surfaceWidth, surfaceHeight, color_);
  surface_.ReportChange(surface_.Bounds());
}

void TForm::Queue(const TQueuedInput& input) {
  Application.queued_.push_back(input);
  Application.queued_.back().Form = this;
}

void TForm::DispatchMouseDown(TMouseButton button, TShiftState shift, std::int32_t x,
                              std::int32_t y) {
  Queue({.Kind = TQueuedInput::MouseDown, .Button = button, .Shift = shift, .X = x, .Y = y});
}

void TForm::DispatchMouseMove(TShiftState shift, std::int32_t x, std::int32_t y) {
  Queue({.Kind = TQueuedInput::MouseMove, .Shift = shift, .X = x, .Y = y});
}

void TForm::DispatchMouseUp(TMouseButton button, TShiftState shift, std::int32_t x,
                            std::int32_t y) {
  Queue({.Kind = TQueuedInput::MouseUp, .Button = button, .Shift = shift, .X = x, .Y = y});
}

void TForm::DispatchDblClick() {
  Queue({.Kind = TQueuedInput::DblClick});
}

void TForm::DispatchKey(std::uint16_t virtualKey, TShiftState shift, int character) {
  // Tab moves the focus between controls; a form without controls just swallows it.
  if (virtualKey == VkTab && !(shift & (ssCtrl | ssAlt))) return;
  // Key and character travel in one record, so no other queued input can come between the two when
  // Deliver starts on them.
  Queue({.Kind = TQueuedInput::Key,
         .Shift = shift,
         .VirtualKey = virtualKey,
         .Character = character});
}

void TForm::DispatchKeyUp(std::uint16_t virtualKey, TShiftState shift) {
  Queue({.Kind = TQueuedInput::KeyUp, .Shift = shift, .VirtualKey = virtualKey});
}

void TForm::DispatchMouseWheel(std::int32_t notches) {
  if (notches != 0) Queue({.Kind = TQueuedInput::Wheel, .X = notches});
}

void TForm::DispatchDeactivate() {
  Queue({.Kind = TQueuedInput::Deactivate});
}

void TForm::DispatchCloseRequest() {
  Queue({.Kind = TQueuedInput::CloseRequest});
}

void TForm::Deliver(const TQueuedInput& input) {
  switch (input.Kind) {
    case TQueuedInput::MouseDown:
      if (OnMouseDown) OnMouseDown(this, input.Button, input.Shift, input.X, input.Y);
      return;
    case TQueuedInput::MouseMove:
      if (OnMouseMove) OnMouseMove(this, input.Shift, input.X, input.Y);
      return;
    case TQueuedInput::MouseUp:
      if (OnMouseUp) OnMouseUp(this, input.Button, input.Shift, input.X, input.Y);
      return;
    case TQueuedInput::DblClick:
      if (OnDblClick) OnDblClick(this);
      return;
    case TQueuedInput::Key: {
      // The handlers take the key and the character by reference, so they get local copies. What
      // OnKeyDown writes into the key is dropped and does not hold back OnKeyPress; a negative
      // character does.
      std::uint16_t key = input.VirtualKey;
      if (OnKeyDown) OnKeyDown(this, key, input.Shift);
      if (input.Character < 0) return;
      char ch = static_cast<char>(input.Character);
      if (OnKeyPress) OnKeyPress(this, ch);
      return;
    }
    case TQueuedInput::KeyUp: {
      std::uint16_t key = input.VirtualKey;
      if (OnKeyUp) OnKeyUp(this, key, input.Shift);
      return;
    }
    case TQueuedInput::Wheel:
      if (OnMouseWheel) OnMouseWheel(this, input.X);
      return;
    case TQueuedInput::Deactivate:
      if (OnDeactivate) OnDeactivate(this);
      return;
    case TQueuedInput::CloseRequest: {
      bool canClose = true;
      if (OnCloseQuery) OnCloseQuery(this, canClose);
      // Without an OnCloseQuery handler the answer stays true. Halt unwinds from here through
      // RunQueuedHandlers, which has already taken this record off the queue.
      if (canClose && Application.MainForm() == this) Halt();
      return;
    }
  }
}

// ---- TApplication ------------------------------------------------------------------------------

void TApplication::Initialize() {
  CurrentBackend();
}

void TApplication::CreateForm(TForm*& form) {
  form = new TForm;  // owned by the application until the process ends
  if (!mainForm_) mainForm_ = form;
}

void TApplication::ProcessMessages() {
  // A program on the platform alone pumps without kit calls: each pump is one for the watchdog.
  const TKitCall call;
  if (HaltUnwinding()) return;
  if (ReleasesRunning == 0) {
    CurrentBackend().ProcessMessages();
    RunQueuedHandlers();
    // Asked last, so the input this pump brought in reaches its handlers before a requested ending
    // unwinds the stack.
    HaltIfEndingRequested();
    return;
  }
  // In a release, inside a destructor: a Halt of a handler unwinds from the next pump after it.
  try {
    CurrentBackend().ProcessMessages();
    RunQueuedHandlers();
    HaltIfEndingRequested();
  } catch (const THaltUnwinding&) {
    PutOffHalt();
  }
}

void TApplication::RunQueuedHandlers() {
  while (!queued_.empty()) {
    // The record is copied and removed before its handler runs, because the handler may pump
    // again, destroy a form or halt. With A and B queued, a pump inside A's handler delivers B
    // there, and this loop then finds the queue empty; were A still at the front, it would be
    // delivered again.
    const TForm::TQueuedInput input = queued_.front();
    queued_.pop_front();
    input.Form->Deliver(input);
  }
}

void TApplication::Forget(const TForm* form) {
  std::erase_if(queued_, [form](const TForm::TQueuedInput& input) { return input.Form == form; });
}

// ---- TScreen -----------------------------------------------------------------------------------

std::int32_t TScreen::Width() const {
  // The backend is asked on each call and nothing is stored here, so a backend must be available
  // before the screen's measures are read.
  return CurrentBackend().ScreenSize().Width;
}
std::int32_t TScreen::Height() const {
  return CurrentBackend().ScreenSize().Height;
}
TRect TScreen::WorkAreaRect() const {
  return CurrentBackend().WorkArea();
}
