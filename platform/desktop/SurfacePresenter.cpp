// The surface's pixels into the X window: conversion, the shared or plain image, the upload.
#include "SurfacePresenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstdlib>
#include <cstring>

#include "XSession.h"
#include "platform/OutOfMemory.h"

namespace {
// Where a visual keeps one colour channel: the mask's lowest bit and its width.
int LowestBit(unsigned long mask) {
  return mask ? std::countr_zero(mask) : 0;
}
int BitCount(unsigned long mask) {
  return std::popcount(mask);
}

bool HostIsLittleEndian() {
  return std::endian::native == std::endian::little;
}

// A row of colours as pixels whose three 8-bit channels lie at the given shifts, as in every
// common visual: fixed shifts only, which the compiler turns into vector instructions.
void ShiftChannels(const TColor* source, std::uint32_t* target, std::int32_t count, int red,
                   int green, int blue) {
  for (std::int32_t i = 0; i < count; ++i) {
    const TColor c = source[i];
    target[i] = (c & 0xFF) << red | (c >> 8 & 0xFF) << green | (c >> 16 & 0xFF) << blue;
  }
}
}  // namespace

TSurfacePresenter::TSurfacePresenter(Display* display, Visual* visual, int depth)
    : display_(display),
      visual_(visual),
      depth_(depth),
      red_{LowestBit(visual->red_mask), BitCount(visual->red_mask)},
      green_{LowestBit(visual->green_mask), BitCount(visual->green_mask)},
      blue_{LowestBit(visual->blue_mask), BitCount(visual->blue_mask)},
      sharedMemory_(XShmQueryExtension(display) == True) {}

TSurfacePresenter::~TSurfacePresenter() {
  DestroyImage();
  if (gc_) XFreeGC(display_, gc_);
}

void TSurfacePresenter::Show(Window window, const TSurface& surface, const TRect& rect) {
  const TRect area = rect.Intersect(surface.Bounds());
  if (area.IsEmpty() || !FitImage(window, surface.Width(), surface.Height())) return;
  Convert(surface, area);
  if (imageShared_) {
    XShmPutImage(display_, window, gc_, image_, area.Left, area.Top, area.Left, area.Top,
                 static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()), False);
  } else {
    XPutImage(display_, window, gc_, image_, area.Left, area.Top, area.Left, area.Top,
              static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()));
  }
  XFlush(display_);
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

unsigned long TSurfacePresenter::PixelOf(TColor color) const {
  const auto channel = [](unsigned long value, const TChannel& c) {
    const unsigned long scaled = c.Bits >= 8 ? value << (c.Bits - 8) : value >> (8 - c.Bits);
    return scaled << c.Shift;
  };
  return channel(color & 0xFF, red_) | channel((color >> 8) & 0xFF, green_) |
         channel((color >> 16) & 0xFF, blue_);
}

void TSurfacePresenter::Convert(const TSurface& surface, const TRect& rect) {
  const bool nativeWords =
      image_->bits_per_pixel == 32 && (image_->byte_order == LSBFirst) == HostIsLittleEndian();
  const bool byteChannels = red_.Bits == 8 && green_.Bits == 8 && blue_.Bits == 8;
  for (std::int32_t y = rect.Top; y < rect.Bottom; ++y) {
    const TColor* source = surface.Row(y) + rect.Left;
    if (nativeWords) {
      char* row = image_->data + static_cast<std::size_t>(y) * image_->bytes_per_line;
      auto* target = reinterpret_cast<std::uint32_t*>(row) + rect.Left;
      if (byteChannels) {
        ShiftChannels(source, target, rect.Width(), red_.Shift, green_.Shift, blue_.Shift);
      } else {
        for (std::int32_t i = 0; i < rect.Width(); ++i)
          target[i] = static_cast<std::uint32_t>(PixelOf(source[i]));
      }
    } else {
      for (std::int32_t i = 0; i < rect.Width(); ++i)
        XPutPixel(image_, rect.Left + i, y, PixelOf(source[i]));
    }
  }
}
