// A line one pixel wide: one pixel for each step along the longer axis, the first pixel drawn and
// the last left out, the other coordinate rounded to the nearest and halves going to the smaller
// coordinate (so which way a halfway pixel goes, seen along the line, depends on its direction).
// Any row's run is computed directly, so a line from one end of the 32-bit plane to the other
// costs only the rows in which it crosses the surface.
#pragma once

#include <cstdint>

#include "../Types.h"
#include "LineMath.h"

class TThinLine {
 public:
  // Only what lies inside 0 <= x < clipWidth, 0 <= y < clipHeight is asked for.
  TThinLine(TPoint from, TPoint to, std::int64_t clipWidth, std::int64_t clipHeight);

  // The rows in which the line meets the clip rectangle.
  TLineRange Rows() const { return rows_; }
  // The columns of row y that the line covers inside the clip rectangle.
  TLineRange Run(std::int64_t y) const;

 private:
  // The steps 0 <= i < n whose offset across the line lies in lo..hi.
  TLineRange Steps(std::int64_t lo, std::int64_t hi) const;
  // The offset across the line at step i.
  std::int64_t Across(std::int64_t i) const;
  std::int64_t Along(std::int64_t i) const { return along0_ + alongStep_ * i; }

  bool alongX_;                    // x is the longer axis
  std::int64_t along0_, across0_;  // the first pixel
  std::int64_t steps_;             // n, the length along the longer axis
  std::int64_t alongStep_;         // +1 or -1
  std::int64_t acrossDelta_;       // the signed length along the shorter axis
  TLineRange visible_;             // the steps inside the clip rectangle
  TLineRange rows_;
};
