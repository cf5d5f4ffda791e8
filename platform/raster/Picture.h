// Pictures onto the surface: RGBA pixels (as the image decoders give them) laid over what is
// there, in one of the pen's three modes, clipped to the surface.
#pragma once

#include <cstdint>

#include "Surface.h"

enum class TPictureMode {
  // Alpha-blended over the pixels beneath: opaque pixels replace them, transparent ones keep them.
  Copy,
  // Each pixel at least half opaque combined as the pen's toggle combines (not-xor), so that
  // drawing the picture twice at one place gives every pixel back; the others are left alone.
  Toggle,
  // Each pixel at least half opaque becomes the given colour; the others are left alone.
  Erase,
};

// The picture's pixels row by row, each 0xAABBGGRR, with its top-left corner at (left, top).
// Only its part on the surface costs anything; the changed rectangle is reported.
void DrawPicture(TSurface& surface, std::int64_t left, std::int64_t top, std::int32_t width,
                 std::int32_t height, const std::uint32_t* pixels, TPictureMode mode,
                 TColor erased);
