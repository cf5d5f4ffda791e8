// Drawing cases: a line of a cases file parsed into a picture size, pen, brush and operations,
// drawn with our canvas onto a white surface, and pictures read and written as binary PPM.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

// nullopt for a blank or comment line; otherwise the case, or an error message in 'error'.
std::optional<TRasterCase> ParseRasterCase(const std::string& line, std::string& error);

// All cases of a file; bad lines are reported as "LINE: message" in 'errors' and skipped.
std::vector<TRasterCase> ReadRasterCases(const std::string& path, std::vector<std::string>& errors);

TSurface DrawRasterCase(const TRasterCase& rasterCase);
// The case's pen, brush and operations on a canvas as it is, without clearing it first; what
// DrawRasterCase does on its white surface, and what a benchmark repeats.
void DrawRasterOps(TCanvas& canvas, const TRasterCase& rasterCase);

// Written whole or not at all. Empty on success, otherwise the reason in words.
std::string WritePpm(const std::string& path, const TSurface& surface);
std::optional<TSurface> ReadPpm(const std::string& path);
