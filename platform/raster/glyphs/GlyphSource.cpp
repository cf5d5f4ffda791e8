// Writes the glyph set as constant data: one array of every glyph's runs in byte order, and the
// table of glyphs pointing into it.
#include "GlyphSource.h"

#include <cstdint>
#include <cstdio>
#include <limits>

namespace {
// GlyphSource refuses a run with a coordinate outside -32768 to 32767, so no out-of-range number
// reaches the generated data.
bool FitsRun(std::int32_t value) {
  return value >= std::numeric_limits<std::int16_t>::min() &&
         value <= std::numeric_limits<std::int16_t>::max();
}

std::string Hex(unsigned byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// The 64-bit elements take signed and unsigned 32-bit values in one braced list without narrowing.
std::string Numbers(std::initializer_list<std::int64_t> values) {
  std::string text;
  for (const std::int64_t value : values)
    text += (text.empty() ? "" : ", ") + std::to_string(value);
  return text;
}
}  // namespace

std::optional<std::string> GlyphSource(const TRenderedGlyphs& glyphs, const std::string& origin,
                                       std::string& error) {
  std::string runs;
  std::string table;
  std::uint32_t runCount = 0;
  for (unsigned byte = 0; byte < glyphs.Glyphs.size(); ++byte) {
    const TRenderedGlyph& glyph = glyphs.Glyphs[byte];
    // A blank adds nothing to the array and so gets no heading, yet it keeps its table row, with a
    // run count of 0.
    if (!glyph.Runs.empty()) runs += "    // " + Hex(byte) + "\n";
    for (const TRenderedRun& run : glyph.Runs) {
      if (!FitsRun(run.Row) || !FitsRun(run.Left) || !FitsRun(run.Right)) {
        error = "the glyph of byte " + std::to_string(byte) + " is too large";
        return std::nullopt;
      }
      runs += "    {" + Numbers({run.Row, run.Left, run.Right}) + "},\n";
    }
    // The fourth number is the index of the glyph's first run, so the row is written before
    // runCount grows. If the first two glyphs have 3 and 2 runs, their rows end in 0, 3 and 3, 2,
    // and the next one starts at 5.
    table += "        {" +
             Numbers({glyph.Advance, glyph.InkLeft, glyph.InkRight, runCount,
                      static_cast<std::int64_t>(glyph.Runs.size())}) +
             "},  // " + Hex(byte) + "\n";
    runCount += static_cast<std::uint32_t>(glyph.Runs.size());
  }
  // Without this the source would define Runs with an empty initializer, which C++ does not allow
  // for an array of unstated size.
  if (runCount == 0) {
    error = "the font gives no glyph any pixels";
    return std::nullopt;
  }
  return "// The kit's built-in glyphs, rendered from " + origin +
         ".\n"
         "// Generated at build time by malorix-glyphs: not to be edited or committed.\n"
         "#include \"platform/raster/GlyphSet.h\"\n"
         "\n"
         "namespace {\n"
         "constexpr TGlyphRun Runs[] = {\n" +
         runs +
         "};\n"
         "}  // namespace\n"
         "\n"
         "const TGlyphSet BuiltInGlyphs = {\n"
         "    " +
         Numbers({glyphs.Height, glyphs.Ascent, glyphs.InkLeftMost}) +
         ",\n"
         "    {\n" +
         table +
         "    },\n"
         "    Runs,\n"
         "};\n";
}
