// Shows rectangles of a form's surface in its X window. The surface's TColor words (0x00BBGGRR)
// become the visual's pixels in an image that the X server shares with us where it can (MIT-SHM)
// or that travels over the connection otherwise; either way only the changed rectangle is
// converted and sent, so the cost grows with the change, not with the window.
#pragma once

#include "XlibFltk.h"
#include "platform/raster/Surface.h"

class TSurfacePresenter {
 public:
  TSurfacePresenter(Display* display, Visual* visual, int depth);
  ~TSurfacePresenter();
  TSurfacePresenter(const TSurfacePresenter&) = delete;
  TSurfacePresenter& operator=(const TSurfacePresenter&) = delete;

  // Copies the rectangle (clipped to the surface) into the window and flushes it to the server.
  void Show(Window window, const TSurface& surface, const TRect& rect);

 private:
  struct TChannel {
    int Shift = 0;
    int Bits = 8;
  };

  bool FitImage(Window window, std::int32_t width, std::int32_t height);
  bool CreateSharedImage(std::int32_t width, std::int32_t height);
  bool CreatePlainImage(std::int32_t width, std::int32_t height);
  void DestroyImage();
  void Convert(const TSurface& surface, const TRect& rect);
  unsigned long PixelOf(TColor color) const;

  Display* display_;
  Visual* visual_;
  int depth_;
  TChannel red_, green_, blue_;
  bool sharedMemory_;
  GC gc_ = nullptr;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool imageShared_ = false;
};
