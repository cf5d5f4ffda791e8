// The parts of a window that changed since they were last shown: a few rectangles, so that two
// changes far apart are sent as two small uploads rather than one that spans the window, and a
// change inside or beside an earlier one is merged into it.
#pragma once

#include <array>
#include <cstddef>

#include "platform/Types.h"

class TPendingArea {
 public:
  static constexpr std::size_t MaxRects = 8;

  bool IsEmpty() const { return count_ == 0; }
  void Add(const TRect& rect);
  // The rectangles; they may overlap where merging them would have sent too much.
  const TRect* begin() const { return rects_.data(); }
  const TRect* end() const { return rects_.data() + count_; }
  void Clear() { count_ = 0; }

 private:
  std::array<TRect, MaxRects> rects_{};
  std::size_t count_ = 0;
};
