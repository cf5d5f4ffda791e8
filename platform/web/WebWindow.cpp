// The canvas of a form's window.
#include "WebWindow.h"

#include <algorithm>

#include "WebBackend.h"
#include "WebPage.h"

// Keeps one canvas in step with one form. The asked bounds and state are only stored; Fit turns
// them into a client rectangle within the viewport, places the canvas there and tells the form its
// size. Pixels take another path: Present collects changed rectangles, and Flush later copies them
// from the form's surface. No fitting happens before the first Show, so bounds set earlier simply
// wait for it.
TWebWindow::TWebWindow(TWebBackend& backend, TForm& form, int id)
    : backend_(backend), form_(form), id_(id) {
  WebPage::CreateCanvas(id_);
  backend_.Register(*this);
}

TWebWindow::~TWebWindow() {
  backend_.Unregister(*this);
  WebPage::DestroyCanvas(id_);
}

void TWebWindow::SetCaption(const std::string& caption) {
  WebPage::SetTitle(caption);
}

void TWebWindow::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                           std::int32_t height) {
  bounds_ = {left, top, left + width, top + height};
  if (shown_) Fit(false);
}

void TWebWindow::Show(TWindowState state) {
  shown_ = true;
  state_ = state;
  Fit(true);
}

void TWebWindow::Refit() {
  if (shown_) Fit(false);
}

void TWebWindow::Fit(bool raise) {
  // A page has no minimised windows: the canvas goes, the form keeps its content.
  if (state_ == wsMinimized) {
    WebPage::HideCanvas(id_);
    return;
  }
  const TSize viewport = WebPage::Viewport();
  TRect client{0, 0, viewport.Width, viewport.Height};
  if (state_ != wsMaximized && form_.Align() != alClient) {
    // The size is clamped before the position, so the upper limit for left and top cannot fall
    // below zero. In a viewport 800 wide, a left of 700 with a width of 300 becomes a left of 500.
    const std::int32_t width = std::clamp(bounds_.Width(), 0, viewport.Width);
    const std::int32_t height = std::clamp(bounds_.Height(), 0, viewport.Height);
    const std::int32_t left = std::clamp(bounds_.Left, 0, viewport.Width - width);
    const std::int32_t top = std::clamp(bounds_.Top, 0, viewport.Height - height);
    client = {left, top, left + width, top + height};
  }
  WebPage::ShowCanvas(id_, client, raise);
  origin_ = {client.Left, client.Top};
  form_.ClientResized(client.Width(), client.Height());
  // Showing or resizing the canvas may have cleared it.
  changed_ = {form_.Surface().Bounds()};
  backend_.NoteDrawing();
}

void TWebWindow::Present(const TRect& rect) {
  // With eight rectangles waiting, the ninth is merged with them into one, so the list never grows
  // past eight.
  if (changed_.size() >= MaxChanged) {
    TRect all = rect;
    for (const TRect& earlier : changed_) all = all.Union(earlier);
    changed_ = {all};
  } else {
    changed_.push_back(rect);
  }
  backend_.NoteDrawing();
}

void TWebWindow::Flush() {
  const TSurface& surface = form_.Surface();
  for (const TRect& rect : changed_) {
    const TRect shown = rect.Intersect(surface.Bounds());
    if (!shown.IsEmpty()) WebPage::Present(id_, surface.Rows(shown), surface.Stride(), shown);
  }
  changed_.clear();
}
