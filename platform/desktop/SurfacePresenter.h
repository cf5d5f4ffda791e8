// Shows a form's surface in its X window. Changed rectangles are collected and shown together
// when the backend says so: the surface's TColor words (0x00BBGGRR) become the visual's pixels in
// an image that the X server shares with us where it can (MIT-SHM) or that travels over the
// connection otherwise; either way only the changed rectangles are converted and sent, so the
// cost grows with the change, not with the window. The image is not the window's size: a fixed
// 8 MB in two halves (touched only as far as used), each rectangle converted in strips of its own
// width of up to 1 MB, each sent as soon as it is converted, so that the server copies one while
// the next is converted; a half is converted into again once the server has read it.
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
  // Each half of the image's memory.
  static constexpr std::size_t HalfBytes = std::size_t{4} << 20;
  // The most a strip holds (but at least a row): small enough that the server's copy of one
  // strip overlaps the conversion of the next, large enough that the puts cost little.
  static constexpr std::size_t StripBytes = std::size_t{1} << 20;

  // The GC and the image's memory, made once; false when there is no memory.
  bool Prepare(Window window);
  bool CreateSharedMemory();
  void DestroyMemory();
  // An image of the given size without pixels of its own, to be pointed into the memory.
  XImage* NewImage(std::int32_t width, std::int32_t height) const;
  // The rows top <= y < top + height of the rectangle's columns, as one strip.
  void ShowStrip(Window window, const TSurface& surface, const TRect& rect, std::int32_t top,
                 std::int32_t height);
  // Counts the completions already queued, without waiting.
  void TakeCompletions(Window window);
  // Until the server has read the shared memory for the first `count` puts, so that converting
  // into it cannot change what those puts show.
  void AwaitPuts(Window window, std::uint64_t count);
  void Convert(XImage* image, const TSurface& surface, const TRect& rect, std::int32_t top);
  // The part of the rectangle that differs from the background the server shows.
  TRect BeyondBackground(const TSurface& surface, const TRect& rect) const;

  Display* display_;
  Visual* visual_;
  int depth_;
  TPixelFormat format_;
  bool sharedMemory_;
  int completionType_ = -1;
  GC gc_ = nullptr;
  char* memory_ = nullptr;
  XShmSegmentInfo segment_{};
  bool memoryShared_ = false;
  // Shared-memory puts sent and completed, and the puts sent so far when each half was last
  // read from; the half converted into now, and how much of it is used.
  std::uint64_t puts_ = 0;
  std::uint64_t completed_ = 0;
  std::uint64_t lastPutOf_[2] = {0, 0};
  int half_ = 0;
  std::size_t used_ = 0;
  bool backgroundOnly_ = false;
  TColor background_ = clWhite;
  TPendingArea pending_;
};
