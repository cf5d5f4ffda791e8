// A recording of the main window as an animated PNG: a first frame of the whole window, then a
// frame of the changed rectangle whenever the picture changed and enough of the program's clock
// has passed. Frames are kept compressed in memory and the file is written whole at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/Surface.h"

class TRecording {
 public:
  // The most frames a recording holds, and the most bytes of compressed frames; past either it
  // stops, and its last frame stays to the end.
  static constexpr std::size_t MaxFrames = 10000;
  static constexpr std::size_t MaxBytes = 64u << 20;

  // Starts with the surface as it is at the clock's time.
  TRecording(std::string path, std::int64_t everyMilliseconds, const TSurface& surface,
             std::int64_t clock);

  // Takes a frame if the picture changed and everyMilliseconds passed since the last frame, or,
  // when forced, if it changed at all. `presents` counts the window's updates: while it stands
  // still, nothing changed and no pixel is compared. Empty, or why the recording stopped just now
  // (said once).
  std::string Sample(const TSurface& surface, std::int64_t presents, std::int64_t clock,
                     bool force);
  // Writes the file, the last frame shown until the clock's time. Empty, or the reason.
  std::string Finish(std::int64_t clock);
  const std::string& Path() const { return path_; }

 private:
  struct TFrame {
    TRect Rect;
    std::int64_t At = 0;
    std::vector<std::uint8_t> Data;
  };
  std::string AddFrame(const TSurface& surface, const TRect& rect, std::int64_t clock);
  TRect Changed(const TSurface& surface) const;

  std::string path_;
  std::int64_t every_;
  std::int32_t width_;
  std::int32_t height_;
  // The picture as the frames so far leave it.
  std::vector<TColor> shown_;
  std::vector<TFrame> frames_;
  std::size_t bytes_ = 0;
  std::int64_t presents_ = -1;
  bool stopped_ = false;
  std::string error_;
};
