// A line one pixel wide: one pixel for each step along the longer axis, the first pixel drawn and
// the last left out, the other coordinate rounded to the nearest and halves going to the smaller
// coordinate (so which way a halfway pixel goes, seen along the line, depends on its direction).
// The steps that fall on the surface are found directly and only they are walked, so a line from
// one end of the 32-bit plane to the other costs only the pixels it draws.
#pragma once

#include <cstdint>

#include "../Types.h"
#include "LineMath.h"
#include "SpanWriter.h"

class TThinLine {
 public:
  // Only what lies inside 0 <= x < clipWidth, 0 <= y < clipHeight is drawn. Neither throws: said
  // so, the browser's build calls them without its exceptions' trampolines.
  TThinLine(TPoint from, TPoint to, std::int64_t clipWidth, std::int64_t clipHeight) noexcept;

  // The steps on the surface, each written directly: they are clipped already.
  void Draw(TSpanWriter& out) const noexcept;

 private:
  // The steps 0 <= i < n whose offset across the line lies in lo..hi.
  TLineRange Steps(std::int64_t lo, std::int64_t hi) const;
  // Step i lies sign(d) floor(Walked(i) / 2n) across the line; see the source.
  TLineWide Walked(std::int64_t i) const;
  // The pixel of step i, as x and y.
  TPoint At(std::int64_t i) const;

  bool alongX_;                    // x is the longer axis
  std::int64_t along0_, across0_;  // the first pixel
  std::int64_t steps_;             // n, the length along the longer axis
  std::int64_t alongStep_;         // +1 or -1
  std::int64_t acrossDelta_;       // d, the signed length along the shorter axis
  TLineRange visible_;             // the steps on the surface
};
