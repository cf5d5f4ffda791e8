// Pixels of a window as the X server holds them, read through a connection of the caller's own:
// what a second client sees of a program's window. Fast enough to poll for a change.
#pragma once

#include <vector>

#include "platform/Types.h"
#include "platform/raster/Surface.h"

struct _XDisplay;

// The rectangle's pixels as TColor words (0x00BBGGRR), row by row; empty when the window cannot
// be read (not mapped yet, gone, the rectangle not inside it).
std::vector<TColor> ServerPixels(_XDisplay* display, unsigned long window, const TRect& rect);

// The pixels of a rectangle of a surface, row by row, as ServerPixels gives them.
std::vector<TColor> PixelsOf(const TSurface& surface, const TRect& rect);
