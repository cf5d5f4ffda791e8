// The message box: its widgets, its size from the text, its place, its kind of window, and its
// modal loop. Its text is drawn by the kit's own text renderer, so that it needs no fonts of the
// toolkit's; it is read as the kit reads texts (UTF-8 when valid, else Windows-1252) once, whole,
// before it is broken into lines.
#include "MessageBox.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/Endings.h"
#include "platform/raster/TextEncoding.h"
#include "platform/raster/TextRenderer.h"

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
constexpr TColor TextColor = clBlack;
// How long the box waits for the window manager's frame to correct its place.
constexpr auto FrameWait = std::chrono::seconds(1);

TColor ColorOf(Fl_Color color) {
  unsigned char r = 0, g = 0, b = 0;
  Fl::get_color(color, r, g, b);
  return static_cast<TColor>(r | (g << 8) | (b << 16));
}

// The text in lines no wider than the width, broken at blanks where it can and at its own line
// breaks always; a word wider than the width stands alone on its line.
std::vector<std::u32string> BreakLines(const std::u32string& text, std::int32_t width) {
  const TTextRenderer& font = TTextRenderer::Default();
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find(U'\n', start), text.size());
    std::u32string line;
    std::size_t at = start;
    while (at < end) {
      const std::size_t blank = std::min(text.find(U' ', at), end);
      const std::u32string word = text.substr(at, blank - at);
      const std::u32string longer = line.empty() ? word : line + U' ' + word;
      if (!line.empty() && font.TextWidth(longer) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
      at = blank + 1;
    }
    lines.push_back(line);
    if (end >= text.size()) return lines;
    start = end + 1;
  }
}

// Lines of text drawn with the kit's renderer at the widget's place, on the given background.
void DrawLines(const std::vector<std::u32string>& lines, int x, int y, int w, int h,
               Fl_Color background) {
  if (w <= 0 || h <= 0) return;
  const TTextRenderer& font = TTextRenderer::Default();
  TSurface image(w, h, ColorOf(background));
  for (std::size_t i = 0; i < lines.size(); ++i)
    font.Draw(image, 0, static_cast<std::int64_t>(i) * font.TextHeight(), lines[i], TextColor,
              std::nullopt);
  // A TColor word holds red, green and blue in its first three bytes.
  fl_draw_image(reinterpret_cast<const uchar*>(image.Rows(image.Bounds())), x, y, w, h, 4,
                image.Stride() * 4);
}

class TTextView final : public Fl_Widget {
 public:
  TTextView(int x, int y, int w, int h, std::vector<std::u32string> lines)
      : Fl_Widget(x, y, w, h), lines_(std::move(lines)) {}
  void draw() override { DrawLines(lines_, x(), y(), w(), h(), FL_BACKGROUND_COLOR); }

 private:
  std::vector<std::u32string> lines_;
};

// The OK button: the toolkit's button, its caption drawn by the kit.
class TOkButton final : public Fl_Button {
 public:
  TOkButton(int x, int y, int w, int h) : Fl_Button(x, y, w, h) {}
  void draw() override {
    Fl_Button::draw();
    const TTextRenderer& font = TTextRenderer::Default();
    const int width = font.TextWidth(Caption), height = font.TextHeight();
    DrawLines({Caption}, x() + (w() - width) / 2, y() + (h() - height) / 2, width, height,
              value() ? selection_color() : color());
  }

 private:
  static constexpr const char32_t* Caption = U"OK";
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
  std::vector<std::u32string> Lines;
  int Width = 0, Height = 0;
  int TextX = 0, TextY = 0, TextWidth = 0, TextHeight = 0;
  int ButtonY = 0;
};

TLayout LayOut(const std::string& text, bool withIcon) {
  const TTextRenderer& font = TTextRenderer::Default();
  TLayout layout;
  layout.Lines = BreakLines(TextCodePoints(text), MaxTextWidth);
  int width = 0;
  for (const std::u32string& line : layout.Lines) width = std::max(width, font.TextWidth(line));
  const int height = static_cast<int>(layout.Lines.size()) * font.TextHeight();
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

// The client area's top-left corner for a box of this size in this frame: where a coordinate is
// not negative, the frame's corner there; otherwise its inside centred on the given inside. A box
// near the screen's edge is kept whole on the screen, so that its button can always be reached.
TPoint Place(const TMessageBoxRequest& request, const TRect& screen, const TRect& centreOn,
             int width, int height, const TFrameExtents& frame) {
  const int outerWidth = width + frame.Left + frame.Right;
  const int outerHeight = height + frame.Top + frame.Bottom;
  const auto onScreen = [](int at, int size, int first, int end) {
    return std::max(first, std::min(at, end - size));
  };
  const int left =
      request.X >= 0 ? request.X : centreOn.Left + (centreOn.Width() - width) / 2 - frame.Left;
  const int top =
      request.Y >= 0 ? request.Y : centreOn.Top + (centreOn.Height() - height) / 2 - frame.Top;
  return {onScreen(left, outerWidth, screen.Left, screen.Right) + frame.Left,
          onScreen(top, outerHeight, screen.Top, screen.Bottom) + frame.Top};
}

// What a box with no place asked is centred on: its owner's inside, or without one the screen,
// the box's frame included.
TRect CentreOf(Display* display, Window owner, const TRect& screen, const TFrameExtents& frame) {
  XWindowAttributes attributes;
  int x = 0, y = 0;
  Window child = None;
  if (owner != None && XGetWindowAttributes(display, owner, &attributes) &&
      XTranslateCoordinates(display, owner, DefaultRootWindow(display), 0, 0, &x, &y, &child))
    return {x, y, x + attributes.width, y + attributes.height};
  return {screen.Left + frame.Left, screen.Top + frame.Top, screen.Right - frame.Right,
          screen.Bottom - frame.Bottom};
}

bool IsMapped(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Shows the box as a dialog of the owner: transient for it, of the dialog type, and with only
// moving and closing for the window manager to offer. All is set while the server is grabbed,
// so that the window manager sees the box as a dialog from its first look.
void ShowAsDialog(Display* display, Fl_Window& box, Window owner) {
  XGrabServer(display);
  box.show();
  const Window window = fl_xid(&box);
  if (owner != None) XSetTransientForHint(display, window, owner);
  const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog), 1);
  // The window manager's functions and decorations (flags, functions, decorations, input mode,
  // status): moving and closing; border, title and window menu.
  constexpr long FunctionsAndDecorations = 1 | 2, MoveAndClose = 4 | 32, Decorations = 2 | 8 | 16;
  const long motif[5] = {FunctionsAndDecorations, MoveAndClose, Decorations, 0, 0};
  const Atom motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, window, motifHints, motifHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motif), 5);
  XUngrabServer(display);
  XFlush(display);
}
}  // namespace

void RunMessageBox(Display* display, const TMessageBoxRequest& request, const TFrameExtents& frame,
                   Window owner) {
  const bool withIcon = request.Kind == mtError;
  const TLayout layout = LayOut(request.Text, withIcon);
  const TRect screen = PrimaryScreen(display);
  const TPoint corner = Place(request, screen, CentreOf(display, owner, screen, frame),
                              layout.Width, layout.Height, frame);

  TBoxWindow box(corner.X, corner.Y, layout.Width, layout.Height);
  box.copy_label(TextAsUtf8(request.Caption).c_str());
  if (withIcon) new TErrorIcon(Margin, Margin);
  new TTextView(layout.TextX, layout.TextY, layout.TextWidth, layout.TextHeight, layout.Lines);
  auto* ok =
      new TOkButton((layout.Width - ButtonWidth) / 2, layout.ButtonY, ButtonWidth, ButtonHeight);
  ok->callback(
      [](Fl_Widget* button, void*) { static_cast<TBoxWindow*>(button->window())->Closed = true; });
  box.end();
  box.set_modal();
  // Of a fixed size, so that the window manager offers no maximising either.
  box.size_range(layout.Width, layout.Height, layout.Width, layout.Height);
  ShowAsDialog(display, box, owner);

  // Once the window manager has framed the box, its real frame may call for another place.
  bool placed = !HasWindowManager(display);
  const auto deadline = std::chrono::steady_clock::now() + FrameWait;
  // A request to end (a signal, the lost server) closes the box, and the program unwinds.
  while (!box.Closed && RequestedEnding() == TEnding::Finished) {
    Fl::wait(placed ? 1e20 : 0.01);
    if (placed || box.Closed) continue;
    if (IsMapped(display, fl_xid(&box))) {
      const TFrameExtents shownFrame = FrameExtents(display, fl_xid(&box));
      const TPoint at = Place(request, screen, CentreOf(display, owner, screen, shownFrame),
                              box.w(), box.h(), shownFrame);
      if (at.X != box.x() || at.Y != box.y()) box.position(at.X, at.Y);
      placed = true;
    } else {
      placed = std::chrono::steady_clock::now() >= deadline;
    }
  }
  box.hide();
  XFlush(display);
}
