// The kit's glyphs as data: one face at several sizes, hinted and monochrome, for the 256 bytes of
// Windows-1252 and the face's missing-glyph box, each glyph a list of horizontal runs of pixels.
// The data itself is generated at build time (platform/raster/glyphs) and compiled into the raster
// library as BuiltInGlyphs.
#pragma once

#include <cstdint>
#include <span>

// A run of set pixels in one row of a glyph: the row counts from the cell's top, the columns
// from the pen position, right exclusive. Bytes keep the sets small; the generator refuses a
// face whose glyphs do not fit them.
struct TGlyphRun {
  std::int8_t Row;
  std::int8_t Left;
  std::int8_t Right;
};

struct TGlyph {
  // How far the glyph moves the pen; always positive.
  std::int16_t Advance;
  // The columns its pixels span, relative to the pen position; both 0 for a blank.
  std::int16_t InkLeft;
  std::int16_t InkRight;
  std::uint16_t RunCount;
  // Its runs in TGlyphSet::Runs, in order of rows.
  std::uint32_t FirstRun;
};

// The glyph of the missing-glyph box in TGlyphSet::Glyphs, after the bytes': it stands for the
// characters the code page lacks.
constexpr unsigned MissingGlyph = 256;

struct TGlyphSet {
  // The height of a line's cells; every glyph's pixels lie within it.
  std::int32_t Height;
  // The rows of the cell above the baseline.
  std::int32_t Ascent;
  // The furthest any glyph reaches left of its pen position, zero or negative.
  std::int32_t InkLeftMost;
  // By byte: the undefined bytes and the characters the face lacks have its missing-glyph box;
  // then that box itself (MissingGlyph).
  TGlyph Glyphs[257];
  const TGlyphRun* Runs;
};

// The sizes, lowest cells first; the first is the default.
extern const std::span<const TGlyphSet> BuiltInGlyphs;
