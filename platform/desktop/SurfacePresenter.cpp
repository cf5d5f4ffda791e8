// The surface's pixels into the X window: conversion, the shared or plain image, the upload.
#include "SurfacePresenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstdlib>
#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "XSession.h"
#include "platform/OutOfMemory.h"
#include "platform/raster/RowFill.h"

namespace {
bool HostIsLittleEndian() {
  return std::endian::native == std::endian::little;
}

// Where the channels lie on whole bytes, as in every common visual, a pixel is the colour's
// bytes in another order: one byte shuffle for four pixels. The shuffle has an instruction of its
// own from SSSE3 on, and the machine's best is chosen when the program starts. The image is
// written past the caches: the X server reads it on another core, and a store to a line that it
// holds would first have to fetch that line back.
using TBytes = TPixelFormat::TByteOrder;
#if defined(__x86_64__)
#define MALORIX_BEST_SHUFFLE __attribute__((target_clones("avx2", "ssse3", "default")))
void StoreAligned(std::uint32_t* target, const TBytes& pixels) {
  _mm_stream_si128(reinterpret_cast<__m128i*>(target), reinterpret_cast<const __m128i&>(pixels));
}
void StoresDone() {
  _mm_sfence();
}
#else
#define MALORIX_BEST_SHUFFLE
void StoreAligned(std::uint32_t* target, const TBytes& pixels) {
  *reinterpret_cast<TBytes*>(target) = pixels;
}
void StoresDone() {}
#endif
MALORIX_BEST_SHUFFLE void PermuteBytes(const TColor* source, std::uint32_t* target,
                                       std::int32_t count, TBytes order) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(source);
  const auto one = [&](std::int32_t i) {
    std::uint32_t pixel = 0;
    for (int k = 0; k < 4; ++k) pixel |= std::uint32_t{bytes[4 * i + order[k]]} << (8 * k);
    target[i] = pixel;
  };
  std::int32_t i = 0;
  for (; i < count && reinterpret_cast<std::uintptr_t>(target + i) % 16 != 0; ++i) one(i);
  for (; i + 4 <= count; i += 4)
    StoreAligned(target + i,
                 __builtin_shuffle(*reinterpret_cast<const TBytes*>(source + i), order));
  for (; i < count; ++i) one(i);
  StoresDone();
}

// A row of colours as pixels whose three 8-bit channels lie at the given shifts: four pixels a
// step in the raster's 16-byte vectors.
void ShiftChannels(const TColor* source, std::uint32_t* target, std::int32_t count, int red,
                   int green, int blue) {
  using RowFill::TQuad;
  const TQuad byte = RowFill::Splat(0xFF);
  std::int32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const TQuad c = *reinterpret_cast<const TQuad*>(source + i);
    *reinterpret_cast<TQuad*>(target + i) =
        (c & byte) << red | (c >> 8 & byte) << green | (c >> 16 & byte) << blue;
  }
  for (; i < count; ++i) {
    const TColor c = source[i];
    target[i] = (c & 0xFF) << red | (c >> 8 & 0xFF) << green | (c >> 16 & 0xFF) << blue;
  }
}

// A row as pixels of any other channel widths, through the format's tables.
template <typename TWord>
void ScaleChannels(const TPixelFormat& format, const TColor* source, TWord* target,
                   std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i)
    target[i] = static_cast<TWord>(format.PixelOf(source[i]));
}
}  // namespace

int TSurfacePresenter::CompletionEventType(Display* display) {
  return XShmQueryExtension(display) == True ? XShmGetEventBase(display) + ShmCompletion : -1;
}

TSurfacePresenter::TSurfacePresenter(Display* display, Visual* visual, int depth)
    : display_(display),
      visual_(visual),
      depth_(depth),
      format_(visual->red_mask, visual->green_mask, visual->blue_mask),
      sharedMemory_(XShmQueryExtension(display) == True),
      completionType_(CompletionEventType(display)) {}

TSurfacePresenter::~TSurfacePresenter() {
  DestroyMemory();
  if (gc_) XFreeGC(display_, gc_);
}

void TSurfacePresenter::ShowPending(Window window, const TSurface& surface) {
  if (pending_.IsEmpty()) return;
  if (!Prepare(window)) {
    pending_.Clear();
    return;
  }
  // With every earlier put read, the strips start again at the memory's beginning, so that
  // small changes keep to the same few pages.
  TakeCompletions(window);
  if (completed_ == puts_) {
    half_ = 0;
    used_ = 0;
  }
  bool sent = false;
  for (const TRect& rect : pending_) {
    TRect area = rect.Intersect(surface.Bounds());
    if (backgroundOnly_) area = BeyondBackground(surface, area);
    if (area.IsEmpty()) continue;
    XImage* row = NewImage(area.Width(), 1);
    const auto rowBytes = static_cast<std::size_t>(row->bytes_per_line);
    XDestroyImage(row);
    const auto stripRows =
        static_cast<std::int32_t>(std::max<std::size_t>(StripBytes / rowBytes, 1));
    for (std::int32_t top = area.Top; top < area.Bottom; top += stripRows) {
      // The server copies the strip before while this one is converted.
      if (sent) XFlush(display_);
      ShowStrip(window, surface, area, top, std::min(stripRows, area.Bottom - top));
      sent = true;
    }
  }
  pending_.Clear();
  if (!sent) return;
  backgroundOnly_ = false;
  XFlush(display_);
}

void TSurfacePresenter::ShowStrip(Window window, const TSurface& surface, const TRect& rect,
                                  std::int32_t top, std::int32_t height) {
  XImage* image = NewImage(rect.Width(), height);
  const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * height;
  // Not enough room left in this half: the other one, once the server has read it.
  if (used_ + bytes > HalfBytes) {
    half_ ^= 1;
    used_ = 0;
    AwaitPuts(window, lastPutOf_[half_]);
  }
  image->data = memory_ + static_cast<std::size_t>(half_) * HalfBytes + used_;
  // Each strip on a line of its own: the server reads one while the next is written.
  used_ += (bytes + 63) / 64 * 64;
  Convert(image, surface, rect, top);
  const auto width = static_cast<unsigned>(rect.Width());
  if (memoryShared_) {
    XShmPutImage(display_, window, gc_, image, 0, 0, rect.Left, top, width,
                 static_cast<unsigned>(height), True);
    lastPutOf_[half_] = ++puts_;
  } else {
    XPutImage(display_, window, gc_, image, 0, 0, rect.Left, top, width,
              static_cast<unsigned>(height));
  }
  image->data = nullptr;
  XDestroyImage(image);
}

XImage* TSurfacePresenter::NewImage(std::int32_t width, std::int32_t height) const {
  XImage* image =
      memoryShared_
          ? XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr,
                            const_cast<XShmSegmentInfo*>(&segment_), static_cast<unsigned>(width),
                            static_cast<unsigned>(height))
          : XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                         static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (!image) ExitOutOfMemory();
  return image;
}

unsigned long TSurfacePresenter::ShowsOnlyBackground(TColor background) {
  backgroundOnly_ = true;
  background_ = background;
  return format_.PixelOf(background);
}

TRect TSurfacePresenter::BeyondBackground(const TSurface& surface, const TRect& rect) const {
  TRect found{rect.Right, rect.Bottom, rect.Left, rect.Top};
  for (std::int32_t y = rect.Top; y < rect.Bottom; ++y) {
    if (surface.RowIsAll(y, background_)) continue;
    const TColor* row = surface.Row(y, rect.Left, rect.Right);
    std::int32_t left = rect.Left, right = rect.Right;
    while (left < right && row[left] == background_) ++left;
    if (left == right) continue;
    while (row[right - 1] == background_) --right;
    found = {std::min(found.Left, left), std::min(found.Top, y), std::max(found.Right, right),
             y + 1};
  }
  return found;
}

void TSurfacePresenter::PutCompleted() {
  if (completed_ < puts_) ++completed_;
}

void TSurfacePresenter::TakeCompletions(Window window) {
  // Taken out of the queue here, every other event stays where it is, in its order.
  struct TMatch {
    int Type;
    Window Drawable;
  } match{completionType_, window};
  const auto isCompletion = [](Display*, XEvent* event, XPointer argument) -> Bool {
    const auto& m = *reinterpret_cast<const TMatch*>(argument);
    return event->type == m.Type &&
           reinterpret_cast<const XShmCompletionEvent*>(event)->drawable == m.Drawable;
  };
  XEvent event;
  while (completed_ < puts_ &&
         XCheckIfEvent(display_, &event, isCompletion, reinterpret_cast<XPointer>(&match)))
    ++completed_;
}

void TSurfacePresenter::AwaitPuts(Window window, std::uint64_t count) {
  if (completed_ >= count) return;
  TakeCompletions(window);
  if (completed_ >= count) return;
  // The rest are on their way: one round trip brings every reply and event sent before it.
  XSync(display_, False);
  TakeCompletions(window);
  // A window gone takes its completions with it.
  completed_ = std::max(completed_, count);
}

bool TSurfacePresenter::Prepare(Window window) {
  if (!gc_) gc_ = XCreateGC(display_, window, 0, nullptr);
  if (memory_) return true;
  if (sharedMemory_ && CreateSharedMemory()) return true;
  // XPutImage has sent the pixels before it returns: no half is ever waited for.
  memory_ = static_cast<char*>(std::malloc(2 * HalfBytes));
  if (!memory_) ExitOutOfMemory();
  return true;
}

bool TSurfacePresenter::CreateSharedMemory() {
  segment_.shmid = shmget(IPC_PRIVATE, 2 * HalfBytes, IPC_CREAT | 0600);
  void* memory =
      segment_.shmid >= 0 ? shmat(segment_.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
  bool attached = false;
  if (memory != reinterpret_cast<void*>(-1)) {
    segment_.shmaddr = static_cast<char*>(memory);
    segment_.readOnly = False;
    // A server on another machine refuses the segment with an error, not a failed call.
    const unsigned long errorsBefore = XErrorCount();
    attached =
        XShmAttach(display_, &segment_) && (XSync(display_, False), XErrorCount() == errorsBefore);
  }
  // Marked for removal at once: it goes away with the last detach, even if we are killed.
  if (segment_.shmid >= 0) shmctl(segment_.shmid, IPC_RMID, nullptr);
  if (attached) {
    memory_ = segment_.shmaddr;
    memoryShared_ = true;
    return true;
  }
  // This server cannot share memory with us; stop trying.
  sharedMemory_ = false;
  if (memory != reinterpret_cast<void*>(-1)) shmdt(memory);
  return false;
}

void TSurfacePresenter::DestroyMemory() {
  if (!memory_) return;
  if (memoryShared_) {
    // The server may still be reading the segment for an earlier put.
    XSync(display_, False);
    XShmDetach(display_, &segment_);
    shmdt(segment_.shmaddr);
  } else {
    std::free(memory_);
  }
  memory_ = nullptr;
  memoryShared_ = false;
}

void TSurfacePresenter::Convert(XImage* image, const TSurface& surface, const TRect& rect,
                                std::int32_t top) {
  const bool nativeOrder = (image->byte_order == LSBFirst) == HostIsLittleEndian();
  const int bits = image->bits_per_pixel;
  const std::int32_t width = rect.Width();
  for (std::int32_t y = 0; y < image->height; ++y) {
    const TColor* source = surface.Row(top + y, rect.Left, rect.Right) + rect.Left;
    char* row = image->data + static_cast<std::size_t>(y) * image->bytes_per_line;
    if (nativeOrder && bits == 32) {
      auto* target = reinterpret_cast<std::uint32_t*>(row);
      if (format_.WholeBytes()) {
        PermuteBytes(source, target, width, format_.ByteOrder());
      } else if (format_.ByteChannels()) {
        ShiftChannels(source, target, width, format_.RedShift(), format_.GreenShift(),
                      format_.BlueShift());
      } else {
        ScaleChannels(format_, source, target, width);
      }
    } else if (nativeOrder && bits == 16) {
      ScaleChannels(format_, source, reinterpret_cast<std::uint16_t*>(row), width);
    } else {
      for (std::int32_t i = 0; i < width; ++i) XPutPixel(image, i, y, format_.PixelOf(source[i]));
    }
  }
}
