// The input method (compose sequences, dead keys) opened when a key first needs it: opening it
// parses the locale's compose table, which costs a native program's whole start. FLTK gets the
// display without one; the first key press, before FLTK sees it, opens ours and hands FLTK its
// input context, so that this key and every later one are composed as usual.
#pragma once

#include "XlibFltk.h"

// fl_open_display without FLTK opening an input method.
void OpenFltkDisplayWithoutInputMethod(Display* display);
// Before FLTK handles a key press: opens the input method for the key's window on the first,
// and keeps FLTK using it.
void OpenInputMethodFor(Display* display, const XKeyEvent& key);
