// Forms, the application object and the screen, over the chosen backend.
#include "Forms.h"

#include <algorithm>

#include "Backend.h"
#include "SysUtils.h"

namespace {
constexpr std::uint16_t VkTab = 9;

TApplication& TheApplication() {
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
  surface_.OnChange = [this](const TRect& rect) {
    if (window_) window_->Present(rect);
  };
}

TForm::~TForm() {
  if (Screen.ActiveForm() == this) Screen.SetActiveForm(nullptr);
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
  if (!window_) {
    window_ = CurrentBackend().CreateNativeWindow(*this);
    window_->SetCaption(caption_);
    window_->SetBounds(left_, top_, width_, height_);
  }
  window_->Show(windowState_);
  Screen.SetActiveForm(this);
}

void TForm::Repaint() {
  surface_.Fill(color_);
  Update();
}

void TForm::Update() {
  // Every change is shown as it is reported, so nothing waits.
}

void TForm::ClientResized(std::int32_t width, std::int32_t height) {
  clientWidth_ = std::max(width, 0);
  clientHeight_ = std::max(height, 0);
  const TSize screen = CurrentBackend().ScreenSize();
  const std::int32_t surfaceWidth = std::min(clientWidth_, std::max(screen.Width, 0));
  const std::int32_t surfaceHeight = std::min(clientHeight_, std::max(screen.Height, 0));
  if (surfaceWidth == surface_.Width() && surfaceHeight == surface_.Height()) return;
  surface_.Resize(surfaceWidth, surfaceHeight, color_);
  surface_.ReportChange(surface_.Bounds());
}

void TForm::DispatchMouseDown(TMouseButton button, TShiftState shift, std::int32_t x,
                              std::int32_t y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TForm::DispatchMouseMove(TShiftState shift, std::int32_t x, std::int32_t y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TForm::DispatchMouseUp(TMouseButton button, TShiftState shift, std::int32_t x,
                            std::int32_t y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TForm::DispatchDblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TForm::DispatchKey(std::uint16_t virtualKey, TShiftState shift, int character) {
  // Tab moves the focus between controls; a form without controls just swallows it.
  if (virtualKey == VkTab && !(shift & (ssCtrl | ssAlt))) return;
  std::uint16_t key = virtualKey;
  if (OnKeyDown) OnKeyDown(this, key, shift);
  if (character < 0) return;
  char ch = static_cast<char>(character);
  if (OnKeyPress) OnKeyPress(this, ch);
}

void TForm::DispatchCloseRequest() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (canClose && Application.MainForm() == this) Halt();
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
  CurrentBackend().ProcessMessages();
}

// ---- TScreen -----------------------------------------------------------------------------------

std::int32_t TScreen::Width() const {
  return CurrentBackend().ScreenSize().Width;
}
std::int32_t TScreen::Height() const {
  return CurrentBackend().ScreenSize().Height;
}
