// The glyphs of the code page rendered from a font file, as the kit shows them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FontLookup.h"

// A run of set pixels in one row of a glyph: the row counts from the cell's top, the columns
// from the pen position, right exclusive.
struct TRenderedRun {
  std::int32_t Row;
  std::int32_t Left;
  std::int32_t Right;
};

struct TRenderedGlyph {
  std::int32_t Advance = 0;
  // The columns its pixels span, relative to the pen position; empty for a blank.
  std::int32_t InkLeft = 0;
  std::int32_t InkRight = 0;
  std::vector<TRenderedRun> Runs;
};

struct TRenderedGlyphs {
  // By byte, and last the face's missing-glyph box.
  std::array<TRenderedGlyph, 257> Glyphs;
  std::int32_t Height = 0;
  std::int32_t Ascent = 0;
  // The furthest any glyph reaches left of its pen position, zero or negative.
  std::int32_t InkLeftMost = 0;
};

// The sizes the kit offers, in pixels to the em, smallest first. The first is the default: that
// of a small desktop UI font, 11 pixels to the em giving DejaVu Sans 8-pixel capitals in 14-pixel
// cells (11 rows above the baseline, 3 below). The others give DejaVu Sans cells of 18, 24, 32,
// 39 and 48 pixels, each step about a third larger than the one before.
constexpr std::array<std::int32_t, 6> PixelSizes = {11, 15, 20, 26, 33, 40};

// Renders the 256 bytes of Windows-1252 and the missing-glyph box at the size; nullopt and the
// reason when the file cannot give them.
std::optional<TRenderedGlyphs> RenderGlyphs(const TFontFile& file, std::int32_t pixelSize,
                                            std::string& error);
