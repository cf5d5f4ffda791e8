// Drawing cases: a line of a cases file parsed into a picture size, pen, brush and operations,
// drawn with our canvas onto a white surface, and pictures read and written as binary PPM.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Graphics.h"
#include "platform/raster/Surface.h"

class TCanvas;

struct TRasterOp {
  char Kind = 'M';  // M move, L line, P pixel, R rectangle, E ellipse
  std::int32_t Args[4] = {0, 0, 0, 0};
};

struct TRasterCase {
  std::string Name;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  TPenMode Mode = pmCopy;
  std::int32_t PenWidth = 1;
  TColor PenColor = clBlack;
  TBrushStyle BrushStyle = bsClear;
  TColor BrushColor = clWhite;
  std::vector<TRasterOp> Ops;
};

// The most pixels a case's picture may have, and the longest name (the file name NAME.ppm must
// fit the usual 255 bytes).
constexpr std::int64_t MaxCasePixels = std::int64_t{1} << 26;
constexpr std::size_t MaxCaseName = 251;

// nullopt for a blank or comment line; otherwise the case, or an error message in 'error'.
std::optional<TRasterCase> ParseRasterCase(std::string_view line, std::string& error);

struct TRasterCases {
  std::vector<TRasterCase> Cases;
  // One message per bad line, "FILE:LINE: message", the line skipped; only the first
  // MaxKeptErrors are kept, MoreErrors counts the rest.
  std::vector<std::string> Errors;
  std::size_t MoreErrors = 0;
};

// All cases of a cases file's text; fileName names it in the messages. Names are unique.
TRasterCases ParseRasterCases(std::string_view text, const std::string& fileName);
// The same for a file; one that cannot be read (or a folder) is a single error.
TRasterCases ReadRasterCases(const std::string& path);

TSurface DrawRasterCase(const TRasterCase& rasterCase);
// The case's pen, brush and operations on a canvas as it is, without clearing it first; what
// DrawRasterCase does on its white surface, and what a benchmark repeats.
void DrawRasterOps(TCanvas& canvas, const TRasterCase& rasterCase);

// Written whole or not at all. Empty on success, otherwise the reason in words.
std::string WritePpm(const std::string& path, const TSurface& surface);
std::optional<TSurface> ReadPpm(const std::string& path);
