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
  DestroyImage();
  if (gc_) XFreeGC(display_, gc_);
}

void TSurfacePresenter::ShowPending(Window window, const TSurface& surface) {
  if (pending_.IsEmpty()) return;
  if (!FitImage(window, surface.Width(), surface.Height())) {
    pending_.Clear();
    return;
  }
  AwaitPuts(window);
  bool sent = false;
  for (const TRect& rect : pending_) {
    TRect area = rect.Intersect(surface.Bounds());
    if (backgroundOnly_) area = BeyondBackground(surface, area);
    if (area.IsEmpty()) continue;
    Convert(surface, area);
    Put(window, area);
    sent = true;
  }
  pending_.Clear();
  if (!sent) return;
  backgroundOnly_ = false;
  XFlush(display_);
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
    const TColor* row = surface.Row(y);
    std::int32_t left = rect.Left, right = rect.Right;
    while (left < right && row[left] == background_) ++left;
    if (left == right) continue;
    while (row[right - 1] == background_) --right;
    found = {std::min(found.Left, left), std::min(found.Top, y), std::max(found.Right, right),
             y + 1};
  }
  return found;
}

void TSurfacePresenter::Put(Window window, const TRect& area) {
  const auto width = static_cast<unsigned>(area.Width());
  const auto height = static_cast<unsigned>(area.Height());
  if (imageShared_) {
    XShmPutImage(display_, window, gc_, image_, area.Left, area.Top, area.Left, area.Top, width,
                 height, True);
    ++putsInFlight_;
  } else {
    XPutImage(display_, window, gc_, image_, area.Left, area.Top, area.Left, area.Top, width,
              height);
  }
}

void TSurfacePresenter::PutCompleted() {
  if (putsInFlight_ > 0) --putsInFlight_;
}

void TSurfacePresenter::AwaitPuts(Window window) {
  if (putsInFlight_ == 0) return;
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
  while (putsInFlight_ > 0 &&
         XCheckIfEvent(display_, &event, isCompletion, reinterpret_cast<XPointer>(&match)))
    --putsInFlight_;
  if (putsInFlight_ == 0) return;
  // The rest are on their way: one round trip brings every reply and event sent before it.
  XSync(display_, False);
  while (putsInFlight_ > 0 &&
         XCheckIfEvent(display_, &event, isCompletion, reinterpret_cast<XPointer>(&match)))
    --putsInFlight_;
  // A window gone takes its completions with it.
  putsInFlight_ = 0;
}

bool TSurfacePresenter::FitImage(Window window, std::int32_t width, std::int32_t height) {
  if (!gc_) gc_ = XCreateGC(display_, window, 0, nullptr);
  if (image_ && image_->width == width && image_->height == height) return true;
  DestroyImage();
  if (sharedMemory_ && CreateSharedImage(width, height)) return true;
  if (!CreatePlainImage(width, height)) ExitOutOfMemory();
  return true;
}

bool TSurfacePresenter::CreateSharedImage(std::int32_t width, std::int32_t height) {
  image_ = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr,
                           &segment_, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!image_) return false;
  const std::size_t bytes = static_cast<std::size_t>(image_->bytes_per_line) * height;
  segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  void* memory =
      segment_.shmid >= 0 ? shmat(segment_.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
  bool attached = false;
  if (memory != reinterpret_cast<void*>(-1)) {
    segment_.shmaddr = image_->data = static_cast<char*>(memory);
    segment_.readOnly = False;
    // A server on another machine refuses the segment with an error, not a failed call.
    const unsigned long errorsBefore = XErrorCount();
    attached =
        XShmAttach(display_, &segment_) && (XSync(display_, False), XErrorCount() == errorsBefore);
  }
  // Marked for removal at once: it goes away with the last detach, even if we are killed.
  if (segment_.shmid >= 0) shmctl(segment_.shmid, IPC_RMID, nullptr);
  if (attached) {
    imageShared_ = true;
    return true;
  }
  // This server cannot share memory with us; stop trying.
  sharedMemory_ = false;
  if (memory != reinterpret_cast<void*>(-1)) shmdt(memory);
  image_->data = nullptr;
  XDestroyImage(image_);
  image_ = nullptr;
  return false;
}

bool TSurfacePresenter::CreatePlainImage(std::int32_t width, std::int32_t height) {
  image_ = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                        static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (!image_) return false;
  // XDestroyImage frees the pixels with free().
  image_->data =
      static_cast<char*>(std::malloc(static_cast<std::size_t>(image_->bytes_per_line) * height));
  if (!image_->data) {
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
  }
  imageShared_ = false;
  return true;
}

void TSurfacePresenter::DestroyImage() {
  if (!image_) return;
  if (imageShared_) {
    // The server may still be reading the segment for an earlier put.
    XSync(display_, False);
    XShmDetach(display_, &segment_);
    shmdt(segment_.shmaddr);
    image_->data = nullptr;
  }
  XDestroyImage(image_);
  image_ = nullptr;
  imageShared_ = false;
}

void TSurfacePresenter::Convert(const TSurface& surface, const TRect& rect) {
  const bool nativeOrder = (image_->byte_order == LSBFirst) == HostIsLittleEndian();
  const int bits = image_->bits_per_pixel;
  for (std::int32_t y = rect.Top; y < rect.Bottom; ++y) {
    const TColor* source = surface.Row(y) + rect.Left;
    char* row = image_->data + static_cast<std::size_t>(y) * image_->bytes_per_line;
    if (nativeOrder && bits == 32) {
      auto* target = reinterpret_cast<std::uint32_t*>(row) + rect.Left;
      if (format_.WholeBytes()) {
        PermuteBytes(source, target, rect.Width(), format_.ByteOrder());
      } else if (format_.ByteChannels()) {
        ShiftChannels(source, target, rect.Width(), format_.RedShift(), format_.GreenShift(),
                      format_.BlueShift());
      } else {
        ScaleChannels(format_, source, target, rect.Width());
      }
    } else if (nativeOrder && bits == 16) {
      ScaleChannels(format_, source, reinterpret_cast<std::uint16_t*>(row) + rect.Left,
                    rect.Width());
    } else {
      for (std::int32_t i = 0; i < rect.Width(); ++i)
        XPutPixel(image_, rect.Left + i, y, format_.PixelOf(source[i]));
    }
  }
}
