// A form's top-level window on the X desktop: an FLTK window without widgets that shows the
// form's surface and hands its mouse, keys and close request to the form with the platform's
// meaning.
#pragma once

#include <climits>
#include <memory>
#include <string>

#include "ClickTracker.h"
#include "SurfacePresenter.h"
#include "platform/Backend.h"

class TDesktopBackend;
class TFormWindow;

class TDesktopWindow final : public TNativeWindow {
 public:
  TDesktopWindow(TDesktopBackend& backend, TForm& form);
  ~TDesktopWindow() override;

  void SetCaption(const std::string& caption) override;
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                 std::int32_t height) override;
  void Show(TWindowState state) override;
  // Notes the change; the backend decides when it is shown (ShowPending).
  void Present(const TRect& rect) override;
  // Asked of the server, as the window manager may have moved the window since.
  TPoint Origin() override;
  void ShowPending();
  // An MIT-SHM completion event; false when it is another window's.
  bool PutCompleted(const XEvent& event);

  // The X window, None while it is not shown.
  Window ShownXWindow() const;

  // What the FLTK window passes on.
  int Handle(int event);
  // The pointer's motion, straight from the server; false when it is another window's.
  bool HandleMotion(const XMotionEvent& motion);
  void Draw();
  // After every resize, ours or the server's; sized when the client size changed.
  void Configured(bool sized);
  void CloseRequested();
  // A window manager has put a window into a frame, or taken it out of one; false when it is
  // another window.
  bool HandleReparent(const XReparentEvent& reparent);
  // The desktop's work area changed.
  void WorkAreaChanged();

 private:
  void HandleButton(int event);
  void HandleKey();
  void HandleKeyUp();
  void ResizeClient(const TRect& client);
  void FitToWorkArea();
  // Asks the window manager, or the server without one, for the maximised bounds.
  void Maximize();
  // Asks again for the form's bounds after a window manager came or went, or the work area
  // changed, and waits for them.
  void Refit(bool workAreaChanged);
  // Waits, dispatching nothing, until the window manager has shown the window as asked, asking
  // again now and then.
  void Settle(TWindowState state);
  void Nudge(TWindowState state);
  bool IsSettled(TWindowState state);
  void ReportClientSize();
  Window XWindow() const;

  TDesktopBackend& backend_;
  TForm& form_;
  std::unique_ptr<TFormWindow> window_;
  TSurfacePresenter presenter_;
  TClickTracker clicks_;
  // The position of the last mouse event passed on: a move to the same place is no move.
  TPoint lastMouse_{INT_MIN, INT_MIN};
  // The state the form was last shown in.
  TWindowState shownState_ = wsNormal;
  // Fits to the work area asked in a row without the window getting there.
  int fitAttempts_ = 0;
  // Inside our own call of the FLTK window's resize.
  bool ownResize_ = false;
  // The round trip with which IsSettled looked last, and the one after which Settle found the
  // window settled: the window manager's events sent before it are accounted for.
  unsigned long checkedSerial_ = 0;
  unsigned long settledSerial_ = 0;
};
