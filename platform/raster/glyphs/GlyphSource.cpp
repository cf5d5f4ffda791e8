// Writes the glyph sets as constant data: one array of every glyph's runs, size after size and in
// byte order within each, and for each size the table of its glyphs pointing into it.
#include "GlyphSource.h"

#include <cstdint>
#include <cstdio>
#include <limits>

namespace {
// Runs on one line of the source, to keep it short.
constexpr std::size_t RunsPerLine = 8;

template <typename T>
bool Fits(std::int64_t value) {
  return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

std::string Hex(unsigned byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

std::string Numbers(std::initializer_list<std::int64_t> values) {
  std::string text;
  for (const std::int64_t value : values)
    text += (text.empty() ? "" : ", ") + std::to_string(value);
  return text;
}

std::string GlyphName(unsigned glyph) {
  return glyph < 256 ? Hex(glyph) : "missing-glyph box";
}

// The glyph's runs as lines of the Runs array, and its line of its set's table; false and the
// reason when its numbers do not fit the data's fields.
bool WriteGlyph(const TRenderedGlyph& glyph, unsigned index, std::uint32_t& runCount,
                std::string& runs, std::string& table, std::string& error) {
  const bool fits = Fits<std::int16_t>(glyph.Advance) && Fits<std::int16_t>(glyph.InkLeft) &&
                    Fits<std::int16_t>(glyph.InkRight) &&
                    Fits<std::uint16_t>(static_cast<std::int64_t>(glyph.Runs.size()));
  if (!fits) {
    error = "the glyph of " + GlyphName(index) + " is too large";
    return false;
  }
  if (!glyph.Runs.empty()) runs += "    // " + GlyphName(index) + "\n";
  for (std::size_t i = 0; i < glyph.Runs.size(); ++i) {
    const TRenderedRun& run = glyph.Runs[i];
    if (!Fits<std::int8_t>(run.Row) || !Fits<std::int8_t>(run.Left) ||
        !Fits<std::int8_t>(run.Right)) {
      error = "the glyph of " + GlyphName(index) + " is too large";
      return false;
    }
    runs.append(i % RunsPerLine == 0 ? "    {" : " {");
    runs.append(Numbers({run.Row, run.Left, run.Right}));
    runs.append("},");
    if (i % RunsPerLine == RunsPerLine - 1 || i + 1 == glyph.Runs.size()) runs += "\n";
  }
  table += "            {" +
           Numbers({glyph.Advance, glyph.InkLeft, glyph.InkRight,
                    static_cast<std::int64_t>(glyph.Runs.size()), runCount}) +
           "},  // " + GlyphName(index) + "\n";
  runCount += static_cast<std::uint32_t>(glyph.Runs.size());
  return true;
}
}  // namespace

std::optional<std::string> GlyphSource(const std::vector<TRenderedGlyphs>& sizes,
                                       const std::string& origin, std::string& error) {
  std::string runs;
  std::string sets;
  std::uint32_t runCount = 0;
  for (const TRenderedGlyphs& glyphs : sizes) {
    const std::uint32_t sizeStart = runCount;
    std::string table;
    runs += "    // cells of " + std::to_string(glyphs.Height) + " pixels\n";
    for (unsigned index = 0; index < glyphs.Glyphs.size(); ++index)
      if (!WriteGlyph(glyphs.Glyphs[index], index, runCount, runs, table, error))
        return std::nullopt;
    if (runCount == sizeStart) {
      error = "the font gives no glyph any pixels";
      return std::nullopt;
    }
    sets.append("    {\n        ");
    sets.append(Numbers({glyphs.Height, glyphs.Ascent, glyphs.InkLeftMost}));
    sets.append(",\n        {\n");
    sets.append(table);
    sets.append("        },\n        Runs,\n    },\n");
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
         "\n"
         "constexpr TGlyphSet Sets[] = {\n" +
         sets +
         "};\n"
         "}  // namespace\n"
         "\n"
         "const std::span<const TGlyphSet> BuiltInGlyphs(Sets);\n";
}
