// The text renderer: finds the font through fontconfig, renders the 256 glyphs of the code page
// once with FreeType in its hinted monochrome mode, so that every pixel is either the font colour
// or untouched and the result is the same on every run, and keeps each glyph as horizontal runs
// of pixels that drawing copies into the surface.
#include "TextRenderer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "Cp1252.h"
#include "SpanWriter.h"

namespace {
// The size of a small desktop UI font: 11 pixels to the em gives DejaVu Sans 8-pixel capitals in
// 14-pixel cells (11 rows above the baseline, 3 below).
constexpr FT_UInt PixelSize = 11;
constexpr const char* DefaultPattern = "DejaVu Sans";
// The one setting: MALORIX_FONT, when set and not empty, names the face instead of the default,
// as a fontconfig pattern ("Liberation Sans:bold") or as the path of a font file.
constexpr const char* FontVariable = "MALORIX_FONT";

// A run of set pixels in one row of a glyph: the row counts from the cell's top, the columns
// from the pen position, right exclusive.
struct TRun {
  std::int32_t Row;
  std::int32_t Left;
  std::int32_t Right;
};

struct TGlyph {
  std::int32_t Advance = 0;
  // The columns its pixels span, relative to the pen position; empty for a blank.
  std::int32_t InkLeft = 0;
  std::int32_t InkRight = 0;
  std::vector<TRun> Runs;
};

struct TFontFile {
  std::string Path;
  int Index = 0;
};

struct TFreeTypeDone {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct TFaceDone {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using TLibraryHandle = std::unique_ptr<FT_LibraryRec_, TFreeTypeDone>;
using TFaceHandle = std::unique_ptr<FT_FaceRec_, TFaceDone>;

std::string Describe(FT_Error code) {
  const char* text = FT_Error_String(code);
  return text ? text : "FreeType error " + std::to_string(code);
}

std::optional<TFontFile> FindFontFile(const std::string& pattern, std::string& error) {
  if (pattern.find('/') != std::string::npos) return TFontFile{pattern};
  if (!FcInit()) {
    error = "fontconfig cannot be initialised";
    return std::nullopt;
  }
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!wanted) {
    error = "fontconfig cannot read the pattern";
    return std::nullopt;
  }
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);
  std::optional<TFontFile> found;
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    found = TFontFile{reinterpret_cast<const char*>(file)};
    FcPatternGetInteger(match, FC_INDEX, 0, &found->Index);  // left at 0 when absent
  } else {
    error = "fontconfig matches no font file";
  }
  if (match) FcPatternDestroy(match);
  return found;
}

bool BitSet(const unsigned char* row, unsigned column) {
  return (row[column / 8] & (0x80u >> (column % 8))) != 0;
}

// The runs of a rendered monochrome bitmap, rows relative to the baseline for now.
void CollectRuns(const FT_GlyphSlot slot, TGlyph& glyph) {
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
  for (const TRun& run : glyph.Runs) {
    glyph.InkLeft = std::min(glyph.InkLeft, run.Left);
    glyph.InkRight = std::max(glyph.InkRight, run.Right);
  }
}
}  // namespace

struct TTextRenderer::TImpl {
  std::array<TGlyph, 256> Glyphs;
  std::int32_t Height = 0;
  // The furthest any glyph reaches left of its pen position, zero or negative.
  std::int32_t InkLeftMost = 0;
};

TTextRenderer::TTextRenderer(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}
TTextRenderer::TTextRenderer(TTextRenderer&&) noexcept = default;
TTextRenderer& TTextRenderer::operator=(TTextRenderer&&) noexcept = default;
TTextRenderer::~TTextRenderer() = default;

TTextRenderer& TTextRenderer::Default() {
  static TTextRenderer renderer = [] {
    const char* variable = std::getenv(FontVariable);
    const std::string pattern = variable && *variable ? variable : DefaultPattern;
    std::string error;
    std::optional<TTextRenderer> loaded = Load(pattern, error);
    if (!loaded) {
      std::fprintf(stderr, "malorix: no usable font found through fontconfig for \"%s\": %s\n",
                   pattern.c_str(), error.c_str());
      std::exit(1);
    }
    return std::move(*loaded);
  }();
  return renderer;
}

std::optional<TTextRenderer> TTextRenderer::Load(const std::string& pattern, std::string& error) {
  const std::optional<TFontFile> file = FindFontFile(pattern, error);
  if (!file) return std::nullopt;
  FT_Library rawLibrary = nullptr;
  if (const FT_Error code = FT_Init_FreeType(&rawLibrary)) {
    error = "FreeType cannot start: " + Describe(code);
    return std::nullopt;
  }
  const TLibraryHandle library(rawLibrary);
  FT_Face rawFace = nullptr;
  if (const FT_Error code = FT_New_Face(library.get(), file->Path.c_str(), file->Index, &rawFace)) {
    error = "cannot open the font file \"" + file->Path + "\": " + Describe(code);
    return std::nullopt;
  }
  const TFaceHandle face(rawFace);
  if (FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0) {
    error = "the font file \"" + file->Path + "\" has no Unicode character map";
    return std::nullopt;
  }
  if (const FT_Error code = FT_Set_Pixel_Sizes(face.get(), 0, PixelSize)) {
    error = "the font file \"" + file->Path + "\" has no size of " + std::to_string(PixelSize) +
            " pixels: " + Describe(code);
    return std::nullopt;
  }

  auto impl = std::make_unique<TImpl>();
  // The cell holds every glyph's pixels, even where they pass the font's own ascender or descender.
  std::int32_t ascent = static_cast<std::int32_t>((face->size->metrics.ascender + 63) >> 6);
  std::int32_t descent = static_cast<std::int32_t>((-face->size->metrics.descender + 63) >> 6);
  for (unsigned byte = 0; byte < impl->Glyphs.size(); ++byte) {
    // Characters the font lacks, the undefined bytes and control codes among them, get its
    // missing-glyph box (glyph 0).
    const FT_UInt index =
        FT_Get_Char_Index(face.get(), Cp1252ToUnicode(static_cast<unsigned char>(byte)));
    if (const FT_Error code =
            FT_Load_Glyph(face.get(), index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) {
      error = "cannot render the character " + std::to_string(byte) + ": " + Describe(code);
      return std::nullopt;
    }
    const FT_GlyphSlot slot = face->glyph;
    if (slot->bitmap.rows > 0 && slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
      error = "the font file \"" + file->Path + "\" gives no monochrome glyphs";
      return std::nullopt;
    }
    TGlyph& glyph = impl->Glyphs[byte];
    CollectRuns(slot, glyph);
    // Every character moves the pen, even one that the font gives no advance.
    glyph.Advance = static_cast<std::int32_t>((slot->advance.x + 32) >> 6);
    if (glyph.Advance <= 0) glyph.Advance = std::max(glyph.InkRight, 1);
    for (const TRun& run : glyph.Runs) {
      ascent = std::max(ascent, -run.Row);
      descent = std::max(descent, run.Row + 1);
    }
    impl->InkLeftMost = std::min(impl->InkLeftMost, glyph.InkLeft);
  }
  for (TGlyph& glyph : impl->Glyphs)
    for (TRun& run : glyph.Runs) run.Row += ascent;
  impl->Height = ascent + descent;
  return TTextRenderer(std::move(impl));
}

std::int64_t TTextRenderer::Advance(std::string_view text) const {
  std::int64_t width = 0;
  for (const unsigned char byte : text) width += impl_->Glyphs[byte].Advance;
  return width;
}

std::int32_t TTextRenderer::TextWidth(std::string_view text) const {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(Advance(text), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t TTextRenderer::TextHeight() const {
  return impl_->Height;
}

void TTextRenderer::Draw(TSurface& surface, std::int64_t x, std::int64_t y, std::string_view text,
                         TColor color, std::optional<TColor> background) const {
  // Each test is written so that it cannot overflow, wherever x and y lie.
  const std::int64_t pastRight = std::int64_t{surface.Width()} - impl_->InkLeftMost;
  if (text.empty() || x >= pastRight || y >= surface.Height() || y <= -impl_->Height) return;
  TSpanWriter out(surface, background.value_or(color), pmCopy);
  if (background) {
    const std::int64_t right = x + Advance(text);
    const std::int64_t bottom = std::min<std::int64_t>(y + impl_->Height, surface.Height());
    for (std::int64_t row = std::max<std::int64_t>(y, 0); row < bottom; ++row)
      out.Span(row, x, right);
    out.SetColor(color);
  }
  std::int64_t pen = x;
  for (const unsigned char byte : text) {
    if (pen >= pastRight) break;  // the pen only moves right: the rest is off the surface
    const TGlyph& glyph = impl_->Glyphs[byte];
    if (pen + glyph.InkRight > 0)
      for (const TRun& run : glyph.Runs) out.Span(y + run.Row, pen + run.Left, pen + run.Right);
    pen += glyph.Advance;
  }
}
