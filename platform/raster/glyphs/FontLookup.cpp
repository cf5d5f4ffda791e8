// The font file of a pattern, as fontconfig matches it, refusing its stand-ins for another family.
#include "FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {
// Resolves a font text to a file path and face index: a text with a slash is taken as the path,
// anything else goes through fontconfig's parse, substitution and match. A match is accepted only
// if it carries the family asked for. Handles own the patterns, so the early returns free them
// too.
struct TPatternDone {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using TPatternHandle = std::unique_ptr<FcPattern, TPatternDone>;

std::string Text(const FcChar8* text) {
  return reinterpret_cast<const char*>(text);
}

// A font may list several family names, so they are tried in turn, ignoring case: "dejavu sans"
// finds "DejaVu Sans".
bool HasFamily(FcPattern* pattern, const FcChar8* family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (FcStrCmpIgnoreCase(name, family) == 0) return true;
  return false;
}

std::optional<TFontFile> MatchPattern(const std::string& font, std::string& error) {
  const TPatternHandle wanted(FcNameParse(reinterpret_cast<const FcChar8*>(font.c_str())));
  if (!wanted) {
    error = "fontconfig cannot read the pattern \"" + font + "\"";
    return std::nullopt;
  }
  FcChar8* family = nullptr;
  // Read before the substitution, which adds fallback families. Only the first name counts: for
  // "A,B" a font of family B alone is refused.
  if (FcPatternGetString(wanted.get(), FC_FAMILY, 0, &family) != FcResultMatch) {
    error = "the pattern \"" + font + "\" names no family";
    return std::nullopt;
  }
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  const TPatternHandle match(FcFontMatch(nullptr, wanted.get(), &result));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    error = "fontconfig finds no font file at all for \"" + font + "\"";
    return std::nullopt;
  }
  if (!HasFamily(match.get(), family)) {
    error = "no installed font has the family \"" + Text(family) + "\" (fontconfig offers " +
            Text(file) + " instead)";
    return std::nullopt;
  }
  TFontFile found{Text(file)};
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.Index);  // left at 0 when absent
  return found;
}
}  // namespace

std::optional<TFontFile> FindFontFile(const std::string& font, std::string& error) {
  // The path is not checked here, and the face index stays 0.
  if (font.find('/') != std::string::npos) return TFontFile{font};
  if (!FcInit()) {
    error = "fontconfig cannot be initialised";
    return std::nullopt;
  }
  std::optional<TFontFile> found = MatchPattern(font, error);
  // MatchPattern has destroyed its patterns by now, and the result holds its own copy of the path.
  FcFini();
  return found;
}
