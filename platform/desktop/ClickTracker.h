// Tells a left double click from two single clicks by the desktop's usual rule, not FLTK's own:
// the second press comes within 500 ms and 4 pixels of the first, with no other press between.
#pragma once

#include <cstdint>

#include "platform/Forms.h"

class TClickTracker {
 public:
  static constexpr std::uint32_t DoubleClickTime = 500;   // milliseconds
  static constexpr std::int32_t DoubleClickDistance = 4;  // pixels, each way

  // A press at a screen position and an X server time (milliseconds, wrapping). True when it
  // completes a left double click; the press after a double click starts afresh.
  bool Press(TMouseButton button, std::int32_t x, std::int32_t y, std::uint32_t time);

 private:
  bool armed_ = false;
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
  std::uint32_t time_ = 0;
};
