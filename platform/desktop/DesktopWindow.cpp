// The form's FLTK window: showing, fitting to the work area, repainting, and its input.
#include "DesktopWindow.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "DesktopBackend.h"
#include "KeyTranslation.h"
#include "platform/raster/TextEncoding.h"

// The FLTK side of the window: no widgets, everything passed on to its owner.
class TFormWindow final : public Fl_Window {
 public:
  explicit TFormWindow(TDesktopWindow& owner) : Fl_Window(320, 240), owner_(owner) {
    end();
    // Resizable, with no largest size; FLTK would otherwise fix the window at its first size.
    resizable(this);
    size_range(1, 1);
    // Its content is the form's surface; its background pixel is ours, not FLTK's.
    box(FL_NO_BOX);
    callback([](Fl_Widget*, void* owner) { static_cast<TDesktopWindow*>(owner)->CloseRequested(); },
             &owner);
  }

  int handle(int event) override { return owner_.Handle(event); }
  int HandleAsFltk(int event) { return Fl_Window::handle(event); }
  void draw() override { owner_.Draw(); }
  // Called for our own resizing and for every configure event of the server.
  void resize(int x, int y, int w, int h) override {
    const bool sized = w != this->w() || h != this->h();
    Fl_Window::resize(x, y, w, h);
    owner_.Configured(sized);
  }

 private:
  TDesktopWindow& owner_;
};

// The background pixel FLTK gives the next window it makes (-1 for none); FLTK declares it only
// for its own sources.
extern int fl_background_pixel;

namespace {
constexpr auto SettleTimeout = std::chrono::seconds(2);
constexpr auto SettlePoll = std::chrono::milliseconds(5);
// How often in a row the window manager is asked for the work area without getting there. A
// loaded machine sees several size changes of one resize before the answer to the first fit, and
// each asks again: three were used up that way.
constexpr int MaxFitAttempts = 8;
// How long the window manager may leave a request unanswered before it is asked again.
constexpr auto SettleNudge = std::chrono::milliseconds(150);

std::optional<TMouseButton> ButtonOf(int fltkButton) {
  switch (fltkButton) {
    case FL_LEFT_MOUSE:
      return mbLeft;
    case FL_MIDDLE_MOUSE:
      return mbMiddle;
    case FL_RIGHT_MOUSE:
      return mbRight;
    default:
      return std::nullopt;
  }
}

Fl_Color FltkColorOf(TColor color) {
  return fl_rgb_color(static_cast<uchar>(color & 0xFF), static_cast<uchar>((color >> 8) & 0xFF),
                      static_cast<uchar>((color >> 16) & 0xFF));
}
}  // namespace

TDesktopWindow::TDesktopWindow(TDesktopBackend& backend, TForm& form)
    : backend_(backend),
      form_(form),
      window_(std::make_unique<TFormWindow>(*this)),
      presenter_(backend.XDisplay(), fl_visual->visual, fl_visual->depth) {
  backend_.Register(*this);
}

TDesktopWindow::~TDesktopWindow() {
  backend_.Unregister(*this);
}

Window TDesktopWindow::XWindow() const {
  return fl_xid(window_.get());
}

Window TDesktopWindow::ShownXWindow() const {
  return window_->shown() ? XWindow() : None;
}

TPoint TDesktopWindow::Origin() {
  if (!window_->shown()) return {form_.Left(), form_.Top()};
  Display* display = backend_.XDisplay();
  int x = 0, y = 0;
  Window child = None;
  XTranslateCoordinates(display, XWindow(), DefaultRootWindow(display), 0, 0, &x, &y, &child);
  const TFrameExtents frame = FrameExtents(display, XWindow());
  return {x - frame.Left, y - frame.Top};
}

void TDesktopWindow::SetCaption(const std::string& caption) {
  window_->copy_label(TextAsUtf8(caption).c_str());
  XFlush(backend_.XDisplay());
}

void TDesktopWindow::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                               std::int32_t height) {
  // The bounds are the frame's: the window's own once it has one, else the one announced.
  const TFrameExtents frame =
      window_->shown() ? FrameExtents(backend_.XDisplay(), XWindow()) : backend_.NewWindowFrame();
  ResizeClient({left + frame.Left, top + frame.Top, left + width - frame.Right,
                top + height - frame.Bottom});
}

void TDesktopWindow::ResizeClient(const TRect& client) {
  ownResize_ = true;
  window_->resize(client.Left, client.Top, std::max(client.Width(), 1),
                  std::max(client.Height(), 1));
  ownResize_ = false;
  XFlush(backend_.XDisplay());
}

void TDesktopWindow::Show(TWindowState state) {
  Display* display = backend_.XDisplay();
  window_->color(FltkColorOf(form_.Color()));
  shownState_ = state;
  if (state == wsMinimized) {
    window_->iconize();
    XSync(display, False);
    ReportClientSize();
    return;
  }
  const bool wasShown = window_->shown();
  if (!wasShown) {
    // The server paints the form's colour itself, at once and wherever it uncovers the window.
    fl_background_pixel = static_cast<int>(presenter_.ShowsOnlyBackground(form_.Color()));
  }
  if (!wasShown && state == wsMaximized) {
    // A new window carries its maximised state from the start, so that the window manager
    // takes it in maximised rather than missing a request made before it manages the window.
    XGrabServer(display);
    window_->show();
    SetMaximizedBeforeManaged(display, XWindow());
    XUngrabServer(display);
  } else {
    window_->show();
  }
  XSync(display, False);
  if (state == wsMaximized) {
    Maximize();
  } else if (wasShown && HasWindowManager(display)) {
    RequestMaximized(display, XWindow(), false);
  }
  Settle(state);
  if (state == wsNormal && form_.Align() == alClient) {
    FitToWorkArea();
    Settle(state);
  }
  ReportClientSize();
}

void TDesktopWindow::Maximize() {
  Display* display = backend_.XDisplay();
  const Window window = XWindow();
  if (HasWindowManager(display)) {
    // Until the window manager has taken the window in, the state is only our own wish.
    if (!IsManaged(display, window) || !WindowManagerState(display, window).Maximized)
      RequestMaximized(display, window, true);
    return;
  }
  // Without the conventions for it, maximised is the frame over the work area, once the window
  // manager has taken the window in; without a window manager the work area is the screen.
  if (HasAnyWindowManager(display) && !IsManaged(display, window)) return;
  const TRect work = backend_.WorkArea();
  if (OuterBounds(display, window) == work) return;
  const TFrameExtents frame = FrameExtents(display, window);
  ResizeClient({work.Left + frame.Left, work.Top + frame.Top, work.Right - frame.Right,
                work.Bottom - frame.Bottom});
}

bool TDesktopWindow::HandleReparent(const XReparentEvent& reparent) {
  if (!window_->shown() || reparent.window != XWindow()) return false;
  // The frame the window got while it was being shown: no window manager came or went since.
  if (reparent.serial < settledSerial_) return true;
  Refit(false);
  return true;
}

void TDesktopWindow::WorkAreaChanged() {
  if (window_->shown()) Refit(true);
}

void TDesktopWindow::Refit(bool workAreaChanged) {
  // A window manager that came (or went) after the window was shown gives it a frame of its
  // own size and place, and one that is still starting may not answer at once: ask again for
  // what the form was shown as, until it holds. A new work area keeps the state the window has.
  if (shownState_ == wsMinimized) return;
  Display* display = backend_.XDisplay();
  const bool ewmh = HasWindowManager(display);
  const bool maximized = ewmh ? WindowManagerState(display, XWindow()).Maximized : false;
  const TWindowState wanted =
      workAreaChanged && ewmh ? (maximized ? wsMaximized : wsNormal) : shownState_;
  if (wanted == wsMaximized) {
    // Not every window manager fits its maximised windows to a work area that shrank.
    if (workAreaChanged && maximized && !IsSettled(wsMaximized)) {
      RequestMaximized(display, XWindow(), false);
      RequestMaximized(display, XWindow(), true);
    } else {
      Maximize();
    }
  } else if (form_.Align() == alClient) {
    FitToWorkArea();
  } else {
    return;
  }
  Settle(wanted);
  ReportClientSize();
}

void TDesktopWindow::Settle(TWindowState state) {
  const auto start = std::chrono::steady_clock::now();
  auto nextNudge = start + SettleNudge;
  Display* display = backend_.XDisplay();
  bool managed = IsManaged(display, XWindow());
  while (!IsSettled(state)) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= start + SettleTimeout) return;
    // Taken in by the window manager just now: its frame is known, the request can follow.
    const bool taken = !managed && (managed = IsManaged(display, XWindow()));
    if (now >= nextNudge || taken) {
      Nudge(state);
      nextNudge = now + SettleNudge;
    }
    // The window manager's work shows as events on the connection: looked at again as soon as
    // one arrives.
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(SettlePoll.count()));
  }
  settledSerial_ = checkedSerial_;
}

void TDesktopWindow::Nudge(TWindowState state) {
  // A window manager still starting up may have missed the map or the request; asking again is
  // harmless for one that is merely slow.
  Display* display = backend_.XDisplay();
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, XWindow(), &attributes)) return;
  if (attributes.map_state == IsUnmapped) {
    XMapWindow(display, XWindow());
    XFlush(display);
  } else if (HasAnyWindowManager(display) && !IsManaged(display, XWindow())) {
    // Mapped while the window manager was still starting, and never taken in: withdrawn and
    // mapped again, the window manager takes it.
    XWithdrawWindow(display, XWindow(), DefaultScreen(display));
    XMapWindow(display, XWindow());
    XFlush(display);
  } else if (state == wsMaximized) {
    Maximize();
  } else if (form_.Align() == alClient) {
    FitToWorkArea();
  }
}

bool TDesktopWindow::IsSettled(TWindowState state) {
  Display* display = backend_.XDisplay();
  checkedSerial_ = NextRequest(display);
  XSync(display, False);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, XWindow(), &attributes)) return true;
  if (attributes.map_state != IsViewable) return false;
  const TRect work = backend_.WorkArea();
  const TRect outer = OuterBounds(display, XWindow());
  if (state == wsMaximized && HasWindowManager(display)) {
    // Some window managers push a maximised window's borders off the screen, but the client
    // area, and with it the title above it, stays within the work area.
    const TRect client = OuterBounds(display, XWindow(), false);
    return IsManaged(display, XWindow()) && WindowManagerState(display, XWindow()).Maximized &&
           outer.Intersect(work) == work && client.Intersect(work) == client;
  }
  if (state == wsMaximized) {
    return outer == work && (!HasAnyWindowManager(display) || IsManaged(display, XWindow()));
  }
  return form_.Align() != alClient || outer == work || fitAttempts_ >= MaxFitAttempts;
}

void TDesktopWindow::ReportClientSize() {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(backend_.XDisplay(), XWindow(), &attributes))
    form_.ClientResized(attributes.width, attributes.height);
}

void TDesktopWindow::Configured(bool sized) {
  if (!window_->shown()) return;
  if (sized) form_.ClientResized(window_->w(), window_->h());
  if (ownResize_ || form_.Align() != alClient) return;
  if (sized) FitToWorkArea();
}

void TDesktopWindow::FitToWorkArea() {
  Display* display = backend_.XDisplay();
  const Window window = XWindow();
  // The state is the window manager's only where it keeps one; otherwise it is our own wish.
  const TWindowManagerState state = WindowManagerState(display, window);
  const TRect work = backend_.WorkArea();
  if ((HasWindowManager(display) && (state.Maximized || state.Minimized)) ||
      OuterBounds(display, window) == work) {
    fitAttempts_ = 0;
    return;
  }
  // Every change of size gets its fit, but a window manager that keeps refusing the work area
  // is not asked for ever.
  if (fitAttempts_ >= MaxFitAttempts) return;
  ++fitAttempts_;
  const TFrameExtents frame = FrameExtents(display, window);
  ResizeClient({work.Left + frame.Left, work.Top + frame.Top, work.Right - frame.Right,
                work.Bottom - frame.Bottom});
}

void TDesktopWindow::Present(const TRect& rect) {
  if (!window_->shown()) return;
  presenter_.Add(rect);
  backend_.Changed();
}

void TDesktopWindow::ShowPending() {
  if (window_->shown()) presenter_.ShowPending(XWindow(), form_.Surface());
}

bool TDesktopWindow::PutCompleted(const XEvent& event) {
  if (!window_->shown() || event.xany.window != XWindow()) return false;
  presenter_.PutCompleted();
  return true;
}

void TDesktopWindow::Draw() {
  // What the server lost is shown at once, with whatever else is waiting, as one upload.
  int x = 0, y = 0, w = 0, h = 0;
  fl_clip_box(0, 0, window_->w(), window_->h(), x, y, w, h);
  presenter_.Add({x, y, x + w, y + h});
  presenter_.ShowPending(XWindow(), form_.Surface());
}

void TDesktopWindow::CloseRequested() {
  // FLTK also calls back for Esc, which must stay an ordinary key.
  if (Fl::event() != FL_CLOSE || backend_.InputBlocked()) return;
  form_.DispatchCloseRequest();
}

int TDesktopWindow::Handle(int event) {
  switch (event) {
    case FL_PUSH:
    case FL_RELEASE:
      if (!backend_.InputBlocked()) HandleButton(event);
      return 1;
    case FL_DRAG:
    case FL_MOVE:
      // Passed on from the server's events by HandleMotion.
      return 1;
    case FL_KEYBOARD:
    case FL_SHORTCUT:
      // Taken here, the key goes no further: FLTK would otherwise close the window on Esc.
      if (backend_.InputBlocked()) return 0;
      HandleKey();
      return 1;
    case FL_KEYUP:
      if (!backend_.InputBlocked()) HandleKeyUp();
      return 1;
    case FL_UNFOCUS:
      form_.DispatchDeactivate();
      return 1;
    case FL_MOUSEWHEEL:
      // FLTK counts the server's buttons 4 and 5 as steps towards the user.
      if (!backend_.InputBlocked()) form_.DispatchMouseWheel(-Fl::event_dy());
      return 1;
    case FL_ENTER:
    case FL_LEAVE:
    case FL_FOCUS:
      return 1;
    default:
      return window_->HandleAsFltk(event);
  }
}

bool TDesktopWindow::HandleMotion(const XMotionEvent& motion) {
  if (!window_->shown() || motion.window != XWindow()) return false;
  const TPoint at{motion.x, motion.y};
  if (backend_.InputBlocked() || at == lastMouse_) return true;
  lastMouse_ = at;
  // FLTK's state bits are the server's shifted up by 16.
  form_.DispatchMouseMove(ShiftStateOf(static_cast<int>(motion.state << 16)), at.X, at.Y);
  return true;
}

void TDesktopWindow::HandleButton(int event) {
  const TPoint at{Fl::event_x(), Fl::event_y()};
  const TShiftState shift = ShiftStateOf(Fl::event_state());
  const std::optional<TMouseButton> button = ButtonOf(Fl::event_button());
  if (!button) return;
  lastMouse_ = at;
  if (event == FL_RELEASE) {
    form_.DispatchMouseUp(*button, shift, at.X, at.Y);
    return;
  }
  const bool isDouble = clicks_.Press(*button, Fl::event_x_root(), Fl::event_y_root(),
                                      static_cast<std::uint32_t>(fl_event_time));
  // The platform reports the second press of a double click after the double click itself.
  if (isDouble) form_.DispatchDblClick();
  form_.DispatchMouseDown(*button, isDouble ? shift | ssDouble : shift, at.X, at.Y);
}

void TDesktopWindow::HandleKey() {
  const int key = Fl::event_key();
  const int state = Fl::event_state();
  const std::string_view text(Fl::event_text(), static_cast<std::size_t>(Fl::event_length()));
  form_.DispatchKey(VirtualKeyOf(key), ShiftStateOf(state), CharacterOf(key, state, text));
}

void TDesktopWindow::HandleKeyUp() {
  form_.DispatchKeyUp(VirtualKeyOf(Fl::event_key()), ShiftStateOf(Fl::event_state()));
}
