// The kit's glyphs as data: one face at one size, hinted and monochrome, for the 256 bytes of
// Windows-1252, each glyph a list of horizontal runs of pixels. The data itself is generated at
// build time (platform/raster/glyphs) and compiled into the raster library as BuiltInGlyphs.
#pragma once

#include <cstdint>

// A run of set pixels in one row of a glyph: the row counts from the cell's top, the columns
// from the pen position, right exclusive.
struct TGlyphRun {
  std::int16_t Row;
  std::int16_t Left;
  std::int16_t Right;
};

struct TGlyph {
  // How far the glyph moves the pen; always positive.
  std::int32_t Advance;
  // The columns its pixels span, relative to the pen position; both 0 for a blank.
  std::int32_t InkLeft;
  std::int32_t InkRight;
  // Its runs in TGlyphSet::Runs, in order of rows.
  std::uint32_t FirstRun;
  std::uint32_t RunCount;
};

struct TGlyphSet {
  // The height of a line's cells; every glyph's pixels lie within it.
  std::int32_t Height;
  // The rows of the cell above the baseline.
  std::int32_t Ascent;
  // The furthest any glyph reaches left of its pen position, zero or negative.
  std::int32_t InkLeftMost;
  // By byte: the undefined bytes and the characters the face lacks have its missing-glyph box.
  TGlyph Glyphs[256];
  const TGlyphRun* Runs;
};

extern const TGlyphSet BuiltInGlyphs;
