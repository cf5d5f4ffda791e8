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
  std::array<TRenderedGlyph, 256> Glyphs;
  std::int32_t Height = 0;
  std::int32_t Ascent = 0;
  // The furthest any glyph reaches left of its pen position, zero or negative.
  std::int32_t InkLeftMost = 0;
};

// Renders the 256 bytes of Windows-1252 at the kit's size; nullopt and the reason when the file
// cannot give them.
std::optional<TRenderedGlyphs> RenderGlyphs(const TFontFile& file, std::string& error);
