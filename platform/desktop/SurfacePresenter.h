// Shows a form's surface in its X window. Changed rectangles are collected and shown together
// when the backend says so: the surface's TColor words (0x00BBGGRR) become the visual's pixels in
// an image that the X server shares with us where it can (MIT-SHM) or that travels over the
// connection otherwise; either way only the changed rectangles are converted and sent, so the
// cost grows with the change, not with the window.
#pragma once

#include "PendingArea.h"
#include "PixelFormat.h"
#include "XlibFltk.h"
#include "platform/raster/Surface.h"

class TSurfacePresenter {
 public:
  // The visual must be TrueColor.
  TSurfacePresenter(Display* display, Visual* visual, int depth);
  ~TSurfacePresenter();
  TSurfacePresenter(const TSurfacePresenter&) = delete;
  TSurfacePresenter& operator=(const TSurfacePresenter&) = delete;

  // Notes a changed rectangle; it reaches the window with the next ShowPending.
  void Add(const TRect& rect) { pending_.Add(rect); }
  bool HasPending() const { return !pending_.IsEmpty(); }
  // Copies every pending rectangle (clipped to the surface) into the window and flushes.
  void ShowPending(Window window, const TSurface& surface);
  // The window is about to be mapped with this background, which the server paints itself:
  // until something else is shown, only what differs from it is sent. Returns its pixel.
  unsigned long ShowsOnlyBackground(TColor background);
  // The server has read the shared image for one of our puts (an MIT-SHM completion event).
  void PutCompleted();
  // The event type of MIT-SHM completions on this display; -1 without the extension.
  static int CompletionEventType(Display* display);

 private:
  bool FitImage(Window window, std::int32_t width, std::int32_t height);
  bool CreateSharedImage(std::int32_t width, std::int32_t height);
  bool CreatePlainImage(std::int32_t width, std::int32_t height);
  void DestroyImage();
  // Until the server has read the shared image for every earlier put, so that converting into
  // it cannot change what those puts show.
  void AwaitPuts(Window window);
  void Convert(const TSurface& surface, const TRect& rect);
  void Put(Window window, const TRect& rect);
  // The part of the rectangle that differs from the background the server shows.
  TRect BeyondBackground(const TSurface& surface, const TRect& rect) const;

  Display* display_;
  Visual* visual_;
  int depth_;
  TPixelFormat format_;
  bool sharedMemory_;
  int completionType_ = -1;
  GC gc_ = nullptr;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool imageShared_ = false;
  int putsInFlight_ = 0;
  bool backgroundOnly_ = false;
  TColor background_ = clWhite;
  TPendingArea pending_;
};
