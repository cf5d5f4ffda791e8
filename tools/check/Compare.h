// Comparing a program's picture with the reference, with a tolerance for pictures drawn a few
// pixels off, and the difference picture that shows where they differ.
#pragma once

#include <cstdint>
#include <string>

#include "tools/check/Picture.h"

// The largest tolerance: the search around each differing pixel grows with its square, and a
// drawing more than a few pixels off is not the same drawing.
constexpr std::int32_t MaxTolerance = 10;

struct TComparison {
  // The pictures differ in size: nothing else is compared.
  bool SizeDiffers = false;
  std::int64_t Differing = 0;
  // The program's picture faded, its differing pixels in one strong colour.
  TPicture Difference;
};

// A pixel counts as the same when a pixel of its colour lies within `tolerance` pixels (in x and
// in y) of the same place in the other picture, both ways: a position differs when the
// reference's pixel finds no match in the program's picture, or the program's none in the
// reference. At 0 only equal pixels are the same.
TComparison Compare(const TPicture& reference, const TPicture& picture, std::int32_t tolerance);
