// A form's window in the page: a canvas without decorations, its client area the form's bounds
// kept within the viewport, or the whole viewport when maximised or aligned to the client area.
// A window smaller than the page stands where its bounds say, moved as far as it takes to be
// whole inside the page.
// Changed rectangles wait until the program gives the browser its turn (Flush), since the page
// shows nothing before then anyway.
#pragma once

#include <vector>

#include "platform/Backend.h"

class TWebBackend;

class TWebWindow final : public TNativeWindow {
 public:
  TWebWindow(TWebBackend& backend, TForm& form, int id);
  ~TWebWindow() override;

  void SetCaption(const std::string& caption) override;
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                 std::int32_t height) override;
  void Show(TWindowState state) override;
  void Present(const TRect& rect) override;
  // In page pixels, which are the screen's for the boxes; a canvas has no frame.
  TPoint Origin() override { return origin_; }

  TForm& Form() { return form_; }
  // Copies what changed since the last flush to the canvas.
  void Flush();
  // The viewport has a new size.
  void Refit();

 private:
  // Fits the canvas to the client area; a shown window is also raised.
  void Fit(bool raise);

  // More rectangles than this are merged into one: a few far-apart small changes stay small,
  // a drawing of many parts goes as their bounds.
  static constexpr std::size_t MaxChanged = 8;

  TWebBackend& backend_;
  TForm& form_;
  int id_;
  TRect bounds_;
  TPoint origin_;
  TWindowState state_ = wsNormal;
  bool shown_ = false;
  std::vector<TRect> changed_;
};
