// The 256 glyphs of the code page rendered once with FreeType in its hinted monochrome mode, so
// that every pixel is either the font colour or untouched and the result is the same on every
// run, each glyph kept as horizontal runs of pixels.
#include "GlyphRendering.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>

#include "platform/raster/Cp1252.h"

namespace {
struct TFreeTypeDone {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct TFaceDone {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using TLibraryHandle = std::unique_ptr<FT_LibraryRec_, TFreeTypeDone>;
using TFaceHandle = std::unique_ptr<FT_FaceRec_, TFaceDone>;

// FreeType's own texts of its error codes, as its error header lists them.
struct TErrorText {
  FT_Error Code;
  const char* Text;
};
#undef FTERRORS_H_
#define FT_ERRORDEF(code, value, text) {value, text},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST }
constexpr TErrorText ErrorTexts[] =
#include FT_ERRORS_H
    ;

std::string Describe(FT_Error code) {
  for (const TErrorText& error : ErrorTexts)
    if (error.Code == code) return error.Text;
  return "FreeType error " + std::to_string(code);
}

bool BitSet(const unsigned char* row, unsigned column) {
  return (row[column / 8] & (0x80u >> (column % 8))) != 0;
}

// The runs of a rendered monochrome bitmap, rows relative to the baseline for now.
void CollectRuns(const FT_GlyphSlot slot, TRenderedGlyph& glyph) {
  const FT_Bitmap& bitmap = slot->bitmap;
  for (unsigned r = 0; r < bitmap.rows; ++r) {
    const unsigned char* bits = bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
    for (unsigned c = 0; c < bitmap.width;) {
      if (!BitSet(bits, c)) {
        ++c;
        continue;
      }
      unsigned end = c + 1;
      while (end < bitmap.width && BitSet(bits, end)) ++end;
      glyph.Runs.push_back({static_cast<std::int32_t>(r) - slot->bitmap_top,
                            slot->bitmap_left + static_cast<std::int32_t>(c),
                            slot->bitmap_left + static_cast<std::int32_t>(end)});
      c = end;
    }
  }
  if (glyph.Runs.empty()) return;
  glyph.InkLeft = std::numeric_limits<std::int32_t>::max();
  glyph.InkRight = std::numeric_limits<std::int32_t>::min();
  for (const TRenderedRun& run : glyph.Runs) {
    glyph.InkLeft = std::min(glyph.InkLeft, run.Left);
    glyph.InkRight = std::max(glyph.InkRight, run.Right);
  }
}

// Renders the face's glyph of that index into `glyph`; false and the reason when it cannot.
bool RenderGlyph(FT_Face face, FT_UInt index, const std::string& what, const TFontFile& file,
                 TRenderedGlyph& glyph, std::string& error) {
  if (const FT_Error code = FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) {
    error = "cannot render " + what + " of \"" + file.Path + "\": " + Describe(code);
    return false;
  }
  const FT_GlyphSlot slot = face->glyph;
  if (slot->bitmap.rows > 0 && slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
    error = "the font file \"" + file.Path + "\" gives no monochrome glyphs";
    return false;
  }
  CollectRuns(slot, glyph);
  // Every character moves the pen, even one that the font gives no advance.
  glyph.Advance = static_cast<std::int32_t>((slot->advance.x + 32) >> 6);
  if (glyph.Advance <= 0) glyph.Advance = std::max(glyph.InkRight, 1);
  return true;
}
}  // namespace

std::optional<TRenderedGlyphs> RenderGlyphs(const TFontFile& file, std::int32_t pixelSize,
                                            std::string& error) {
  FT_Library rawLibrary = nullptr;
  if (const FT_Error code = FT_Init_FreeType(&rawLibrary)) {
    error = "FreeType cannot start: " + Describe(code);
    return std::nullopt;
  }
  const TLibraryHandle library(rawLibrary);
  // FreeType says no more than that it cannot open a file it cannot read.
  if (!std::ifstream(file.Path)) {
    error = "cannot open the font file \"" + file.Path + "\": " + std::strerror(errno);
    return std::nullopt;
  }
  FT_Face rawFace = nullptr;
  if (const FT_Error code = FT_New_Face(library.get(), file.Path.c_str(), file.Index, &rawFace)) {
    error = "cannot open the font file \"" + file.Path + "\": " + Describe(code);
    return std::nullopt;
  }
  const TFaceHandle face(rawFace);
  if (FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0) {
    error = "the font file \"" + file.Path + "\" has no Unicode character map";
    return std::nullopt;
  }
  if (const FT_Error code = FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(pixelSize))) {
    error = "the font file \"" + file.Path + "\" has no size of " + std::to_string(pixelSize) +
            " pixels: " + Describe(code);
    return std::nullopt;
  }

  TRenderedGlyphs font;
  // Characters the font lacks, the undefined bytes and control codes among them, get its
  // missing-glyph box (glyph 0), and so does the character that stands for those the code page
  // lacks.
  for (unsigned byte = 0; byte < 256; ++byte) {
    const FT_UInt index =
        FT_Get_Char_Index(face.get(), Cp1252ToUnicode(static_cast<unsigned char>(byte)));
    if (!RenderGlyph(face.get(), index, "the character " + std::to_string(byte), file,
                     font.Glyphs[byte], error))
      return std::nullopt;
  }
  if (!RenderGlyph(face.get(), 0, "the missing-glyph box", file, font.Glyphs[256], error))
    return std::nullopt;
  // The cell holds every glyph's pixels, even where they pass the font's own ascender or descender.
  std::int32_t ascent = static_cast<std::int32_t>((face->size->metrics.ascender + 63) >> 6);
  std::int32_t descent = static_cast<std::int32_t>((-face->size->metrics.descender + 63) >> 6);
  for (const TRenderedGlyph& glyph : font.Glyphs) {
    for (const TRenderedRun& run : glyph.Runs) {
      ascent = std::max(ascent, -run.Row);
      descent = std::max(descent, run.Row + 1);
    }
    font.InkLeftMost = std::min(font.InkLeftMost, glyph.InkLeft);
  }
  for (TRenderedGlyph& glyph : font.Glyphs)
    for (TRenderedRun& run : glyph.Runs) run.Row += ascent;
  font.Height = ascent + descent;
  font.Ascent = ascent;
  return font;
}
