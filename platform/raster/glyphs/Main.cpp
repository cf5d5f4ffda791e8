// malorix-glyphs FONT OUTPUT: renders the kit's glyph sets, one for each size, from FONT (a
// fontconfig pattern, or a font file's path when it holds a '/') and writes them as a C++ source
// to OUTPUT, through a temporary file and a rename by the kit's rules for the files it writes, so
// that a failed run leaves no file that a build takes as made. A failure is one line on stderr
// and exit code 1.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FontLookup.h"
#include "GlyphRendering.h"
#include "GlyphSource.h"
#include "platform/AtomicFile.h"
#include "platform/EscapedText.h"

namespace {
std::optional<std::string> Generate(const std::string& font, std::string& error) {
  const std::optional<TFontFile> file = FindFontFile(font, error);
  if (!file) return std::nullopt;
  std::vector<TRenderedGlyphs> sizes;
  for (const std::int32_t pixelSize : PixelSizes) {
    std::optional<TRenderedGlyphs> glyphs = RenderGlyphs(*file, pixelSize, error);
    if (!glyphs) return std::nullopt;
    sizes.push_back(std::move(*glyphs));
  }
  const std::string origin = file->Path == font ? file->Path : file->Path + " (\"" + font + "\")";
  return GlyphSource(sizes, origin, error);
}

bool WriteFile(const std::string& path, const std::string& text, std::string& error) {
  const std::string problem = WriteFileAtomically(path, text.data(), text.size());
  if (problem.empty()) return true;
  error = "cannot write \"" + Escaped(path) + "\": " + problem;
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: malorix-glyphs FONT OUTPUT\n");
    return 2;
  }
  const std::string font = argv[1];
  std::string error;
  const std::optional<std::string> source = Generate(font, error);
  if (!source) {
    std::fprintf(stderr, "malorix-glyphs: no glyphs from the font \"%s\": %s\n",
                 Escaped(font).c_str(), Escaped(error).c_str());
    return 1;
  }
  if (!WriteFile(argv[2], *source, error)) {
    std::fprintf(stderr, "malorix-glyphs: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
