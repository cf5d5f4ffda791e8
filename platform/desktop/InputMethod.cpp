// Opening the input method late, and FLTK's side of it.
#include "InputMethod.h"

// FLTK's input context, which it declares in no header.
extern XIC fl_xim_ic;

namespace {
// The modifiers a program normally opens its input method with (the user's XMODIFIERS apply).
constexpr const char* UsualModifiers = "@im=";
// An input method server that never runs: FLTK's attempt fails at once, without parsing anything.
constexpr const char* NoModifiers = "@im=malorix-opens-it-later";

bool opened = false;
XIC context = nullptr;

void Quiet(const char*, ...) {}
}  // namespace

void OpenFltkDisplayWithoutInputMethod(Display* display) {
  XSetLocaleModifiers(NoModifiers);
  // FLTK warns about the input method it could not open; it is ours to open.
  const auto warning = Fl::warning;
  Fl::warning = Quiet;
  fl_open_display(display);
  Fl::warning = warning;
  // FLTK tries again now and then (when the pointer enters a window): it keeps failing at once.
}

void OpenInputMethodFor(Display* display, const XKeyEvent& key) {
  // FLTK filters and looks up every key through this context. Its own failed attempts to open an
  // input method forget the context, without closing it: it is handed over again before each key.
  // Once FLTK has opened one of its own after all (it does when a window of ours goes), the
  // context is FLTK's to replace and close, and ours is left alone.
  if (opened) {
    if (context && fl_xim_ic && fl_xim_ic != context) context = nullptr;
    if (context) fl_xim_ic = context;
    return;
  }
  opened = true;
  XSetLocaleModifiers(UsualModifiers);
  XIM method = XOpenIM(display, nullptr, nullptr, nullptr);
  XSetLocaleModifiers(NoModifiers);
  if (!method) return;
  context = XCreateIC(method, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                      key.window, XNFocusWindow, key.window, nullptr);
  if (!context) {
    XCloseIM(method);
    return;
  }
  XSetICFocus(context);
  fl_xim_ic = context;
}
