// FLTK and Xlib for the desktop backend's files. Xlib names a type Screen, which is the name of
// the platform's screen object; within these files Xlib's type is called XScreen instead.
#pragma once

#define Screen XScreen
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#undef Screen
