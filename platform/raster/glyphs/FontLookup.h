// Finding the font file that the built-in glyphs are rendered from, through fontconfig.
#pragma once

#include <optional>
#include <string>

struct TFontFile {
  std::string Path;
  // The face's index within the file.
  int Index = 0;
};

// The font file of a fontconfig pattern ("DejaVu Sans"), or the file itself when the text holds a
// '/'. A family the host lacks is an error, not fontconfig's stand-in for it: the glyphs must be
// the same wherever they are built. Otherwise nullopt and the reason.
std::optional<TFontFile> FindFontFile(const std::string& font, std::string& error);
