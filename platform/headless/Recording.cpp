// Animated PNG: the first frame is the default image (IDAT), the others fdAT chunks; each frame's
// fcTL gives its rectangle and how long it shows. Frames replace their rectangle (no blending)
// and leave it for the next (no disposal), so the changed rectangle is all a frame needs.
#include "Recording.h"

#include <algorithm>

#include "platform/AtomicFile.h"
#include "platform/PngChunks.h"
#include "platform/PngEncode.h"

namespace {
// A frame's time in the finest unit (a thousandth, hundredth, tenth of a second, a second) whose
// count fits the 16 bits fcTL gives it.
void PutDelay(std::vector<std::uint8_t>& out, std::int64_t milliseconds) {
  std::int64_t count = std::max<std::int64_t>(milliseconds, 0);
  std::uint16_t unit = 1000;
  while (count > 65535 && unit > 1) {
    count = (count + 5) / 10;
    unit /= 10;
  }
  count = std::min<std::int64_t>(count, 65535);
  out.push_back(static_cast<std::uint8_t>(count >> 8));
  out.push_back(static_cast<std::uint8_t>(count));
  out.push_back(static_cast<std::uint8_t>(unit >> 8));
  out.push_back(static_cast<std::uint8_t>(unit));
}
}  // namespace

TRecording::TRecording(std::string path, std::int64_t everyMilliseconds, const TSurface& surface,
                       std::int64_t clock)
    : path_(std::move(path)),
      every_(everyMilliseconds),
      width_(surface.Width()),
      height_(surface.Height()),
      shown_(static_cast<std::size_t>(width_) * height_, clInvalid) {
  if (width_ == 0 || height_ == 0) {
    stopped_ = true;
    error_ = "the window has no pixels";
    return;
  }
  error_ = AddFrame(surface, surface.Bounds(), clock);
}

TRect TRecording::Changed(const TSurface& surface) const {
  TRect changed{width_, height_, 0, 0};
  for (std::int32_t y = 0; y < height_; ++y) {
    const TColor* row = surface.Row(y);
    const TColor* old = shown_.data() + static_cast<std::size_t>(y) * width_;
    std::int32_t left = 0;
    while (left < width_ && row[left] == old[left]) ++left;
    if (left == width_) continue;
    std::int32_t right = width_;
    while (row[right - 1] == old[right - 1]) --right;
    changed.Left = std::min(changed.Left, left);
    changed.Right = std::max(changed.Right, right);
    changed.Top = std::min(changed.Top, y);
    changed.Bottom = y + 1;
  }
  return changed;
}

std::string TRecording::AddFrame(const TSurface& surface, const TRect& rect, std::int64_t clock) {
  TFrame frame{rect, clock, {}};
  const std::string error = CompressZlib(Scanlines(surface, rect), frame.Data);
  if (!error.empty()) {
    stopped_ = true;
    return error;
  }
  for (std::int32_t y = rect.Top; y < rect.Bottom; ++y)
    std::copy(surface.Row(y) + rect.Left, surface.Row(y) + rect.Right,
              shown_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + rect.Left);
  bytes_ += frame.Data.size();
  frames_.push_back(std::move(frame));
  return {};
}

std::string TRecording::Sample(const TSurface& surface, std::int64_t presents, std::int64_t clock,
                               bool force) {
  if (stopped_ || presents == presents_) return {};
  if (!force && clock - frames_.back().At < every_) return {};
  presents_ = presents;
  if (surface.Width() != width_ || surface.Height() != height_) {
    stopped_ = true;
    return "stopped: the window changed its size";
  }
  const TRect changed = Changed(surface);
  if (changed.IsEmpty()) return {};
  // A frame forced at the moment of the last one takes its place: a frame shown for no time
  // would be shown for a tenth of a second by some browsers.
  if (frames_.size() > 1 && frames_.back().At == clock) {
    bytes_ -= frames_.back().Data.size();
    const TRect both = changed.Union(frames_.back().Rect);
    frames_.pop_back();
    return AddFrame(surface, both, clock);
  }
  if (frames_.size() == MaxFrames || bytes_ >= MaxBytes) {
    stopped_ = true;
    return "stopped after " + std::to_string(frames_.size()) + " frames (" +
           std::to_string(bytes_ >> 20) + " MB)";
  }
  return AddFrame(surface, changed, clock);
}

std::string TRecording::Finish(std::int64_t clock) {
  if (frames_.empty()) return error_;
  std::vector<std::uint8_t> png;
  png.reserve(bytes_ + frames_.size() * 64 + 128);
  PutPngSignature(png);
  PutRgbHeader(png, width_, height_);
  std::vector<std::uint8_t> control;
  PutBigEndian(control, static_cast<std::uint32_t>(frames_.size()));
  PutBigEndian(control, 0);  // played again and again
  PutChunk(png, "acTL", control);
  std::uint32_t sequence = 0;
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    const TFrame& frame = frames_[i];
    const std::int64_t until = i + 1 < frames_.size() ? frames_[i + 1].At : clock;
    control.clear();
    PutBigEndian(control, sequence++);
    PutBigEndian(control, static_cast<std::uint32_t>(frame.Rect.Width()));
    PutBigEndian(control, static_cast<std::uint32_t>(frame.Rect.Height()));
    PutBigEndian(control, static_cast<std::uint32_t>(frame.Rect.Left));
    PutBigEndian(control, static_cast<std::uint32_t>(frame.Rect.Top));
    // The last frame shows at least as long as the others may.
    PutDelay(control,
             i + 1 < frames_.size() ? until - frame.At : std::max(until - frame.At, every_));
    control.push_back(0);  // dispose: none, the frame stays
    control.push_back(0);  // blend: source, the frame replaces its rectangle
    PutChunk(png, "fcTL", control);
    if (i == 0) {
      PutChunk(png, "IDAT", frame.Data);
      continue;
    }
    control.clear();
    PutBigEndian(control, sequence++);
    control.insert(control.end(), frame.Data.begin(), frame.Data.end());
    PutChunk(png, "fdAT", control);
  }
  PutChunk(png, "IEND", {});
  return WriteFileAtomically(path_, png.data(), png.size());
}
