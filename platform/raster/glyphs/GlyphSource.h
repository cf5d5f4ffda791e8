// The rendered glyphs as the C++ source of the raster library's BuiltInGlyphs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "GlyphRendering.h"

// The source defining BuiltInGlyphs (platform/raster/GlyphSet.h) from the sizes, smallest first;
// `origin` says in its heading comment what the glyphs were rendered from. nullopt and the reason
// when the glyphs do not fit the data's fields.
std::optional<std::string> GlyphSource(const std::vector<TRenderedGlyphs>& sizes,
                                       const std::string& origin, std::string& error);
