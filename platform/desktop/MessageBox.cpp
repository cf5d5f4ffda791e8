// The message box: its widgets, its size from the text, its place, and its modal loop.
#include "MessageBox.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace {
// Compact like the platform's own boxes: a short text's box fits the 110 x 80 pixels that a
// program leaves for it in a corner of the screen.
constexpr int Margin = 12;
constexpr int IconSize = 32;
constexpr int IconGap = 12;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 24;
constexpr int MinWidth = ButtonWidth + 2 * Margin;
constexpr int MaxTextWidth = 640;
constexpr Fl_Font TextFont = FL_HELVETICA;
constexpr Fl_Fontsize TextSize = 14;
constexpr Fl_Align TextAlign = FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP;
// How long the box waits for the window manager's frame to correct its place.
constexpr auto FrameWait = std::chrono::seconds(1);

// The text as it is: an FLTK label would take '@' for the start of a symbol.
class TTextView final : public Fl_Widget {
 public:
  TTextView(int x, int y, int w, int h, std::string text)
      : Fl_Widget(x, y, w, h), text_(std::move(text)) {}
  void draw() override {
    fl_font(TextFont, TextSize);
    fl_color(FL_FOREGROUND_COLOR);
    fl_draw(text_.c_str(), x(), y(), w(), h(), TextAlign, nullptr, 0);
  }

 private:
  std::string text_;
};

// The error icon: a white cross on a red disc.
class TErrorIcon final : public Fl_Widget {
 public:
  TErrorIcon(int x, int y) : Fl_Widget(x, y, IconSize, IconSize) {}
  void draw() override {
    fl_color(fl_rgb_color(0xD0, 0x20, 0x20));
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(FL_WHITE);
    fl_line_style(FL_SOLID | FL_CAP_ROUND, 3);
    const int inset = w() / 3;
    fl_line(x() + inset, y() + inset, x() + w() - 1 - inset, y() + h() - 1 - inset);
    fl_line(x() + w() - 1 - inset, y() + inset, x() + inset, y() + h() - 1 - inset);
    fl_line_style(0);
  }
};

class TBoxWindow final : public Fl_Window {
 public:
  TBoxWindow(int x, int y, int w, int h) : Fl_Window(x, y, w, h) {
    callback([](Fl_Widget* box, void*) { static_cast<TBoxWindow*>(box)->Closed = true; });
  }
  // The OK button's keys, whether the button has the focus or not.
  int handle(int event) override {
    if (event == FL_KEYBOARD || event == FL_SHORTCUT) {
      const int key = Fl::event_key();
      if (key == FL_Enter || key == FL_KP_Enter || key == ' ' || key == FL_Escape) {
        Closed = true;
        return 1;
      }
    }
    return Fl_Window::handle(event);
  }

  bool Closed = false;
};

struct TLayout {
  int Width = 0, Height = 0;
  int TextX = 0, TextY = 0, TextWidth = 0, TextHeight = 0;
  int ButtonY = 0;
};

TLayout LayOut(const std::string& text, bool withIcon) {
  fl_font(TextFont, TextSize);
  int width = 0, height = 0;
  fl_measure(text.c_str(), width, height, 0);
  if (width > MaxTextWidth) {
    width = MaxTextWidth;
    height = 0;
    fl_measure(text.c_str(), width, height, 0);
  }
  TLayout layout;
  layout.TextX = Margin + (withIcon ? IconSize + IconGap : 0);
  const int content = std::max(height, withIcon ? IconSize : 0);
  layout.TextY = Margin + (content - height) / 2;
  layout.TextWidth = width;
  layout.TextHeight = height;
  layout.Width = std::max(layout.TextX + width + Margin, MinWidth);
  layout.ButtonY = Margin + content + Margin;
  layout.Height = layout.ButtonY + ButtonHeight + Margin;
  return layout;
}

// The client area's top-left corner for a box of this size in this frame. A box asked for near
// the screen's edge is kept whole on the screen, so that its button can always be reached.
TPoint Place(const TMessageBoxRequest& request, const TRect& screen, int width, int height,
             const TFrameExtents& frame) {
  const int outerWidth = width + frame.Left + frame.Right;
  const int outerHeight = height + frame.Top + frame.Bottom;
  const auto onScreen = [](int at, int size, int first, int end) {
    return std::max(first, std::min(at, end - size));
  };
  const int left = request.X >= 0 ? onScreen(request.X, outerWidth, screen.Left, screen.Right)
                                  : screen.Left + (screen.Width() - outerWidth) / 2;
  const int top = request.Y >= 0 ? onScreen(request.Y, outerHeight, screen.Top, screen.Bottom)
                                 : screen.Top + (screen.Height() - outerHeight) / 2;
  return {left + frame.Left, top + frame.Top};
}

bool IsMapped(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}
}  // namespace

void RunMessageBox(Display* display, const TMessageBoxRequest& request,
                   const TFrameExtents& frame) {
  const bool withIcon = request.Kind == mtError;
  const TLayout layout = LayOut(request.Text, withIcon);
  const TRect screen = PrimaryScreen(display);
  const TPoint corner = Place(request, screen, layout.Width, layout.Height, frame);

  TBoxWindow box(corner.X, corner.Y, layout.Width, layout.Height);
  box.copy_label(request.Caption.c_str());
  if (withIcon) new TErrorIcon(Margin, Margin);
  new TTextView(layout.TextX, layout.TextY, layout.TextWidth, layout.TextHeight, request.Text);
  auto* ok = new Fl_Button((layout.Width - ButtonWidth) / 2, layout.ButtonY, ButtonWidth,
                           ButtonHeight, "OK");
  ok->callback(
      [](Fl_Widget* button, void*) { static_cast<TBoxWindow*>(button->window())->Closed = true; });
  box.end();
  box.set_modal();
  box.show();

  // Once the window manager has framed the box, its real frame may call for another place.
  bool placed = !HasWindowManager(display);
  const auto deadline = std::chrono::steady_clock::now() + FrameWait;
  while (!box.Closed) {
    Fl::wait(placed ? 1e20 : 0.01);
    if (placed || box.Closed) continue;
    if (IsMapped(display, fl_xid(&box))) {
      const TPoint at =
          Place(request, screen, box.w(), box.h(), FrameExtents(display, fl_xid(&box)));
      if (at.X != box.x() || at.Y != box.y()) box.position(at.X, at.Y);
      placed = true;
    } else {
      placed = std::chrono::steady_clock::now() >= deadline;
    }
  }
  box.hide();
  XFlush(display);
}
