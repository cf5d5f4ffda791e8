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

void Quiet(const char*, ...) {}
}  // namespace

void OpenFltkDisplayWithoutInputMethod(Display* display) {
  XSetLocaleModifiers(NoModifiers);
  // FLTK warns about the input method it could not open; it is ours to open.
  const auto warning = Fl::warning;
  Fl::warning = Quiet;
  fl_open_display(display);
  Fl::warning = warning;
  XSetLocaleModifiers(UsualModifiers);
}

void OpenInputMethodFor(Display* display, const XKeyEvent& key) {
  if (opened) return;
  opened = true;
  XIM method = XOpenIM(display, nullptr, nullptr, nullptr);
  if (!method) return;
  XIC context = XCreateIC(method, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                          XNClientWindow, key.window, XNFocusWindow, key.window, nullptr);
  if (!context) {
    XCloseIM(method);
    return;
  }
  XSetICFocus(context);
  // FLTK filters and looks up every later key through it; without an input method of its own it
  // never replaces it.
  fl_xim_ic = context;
}
