// The outline of an ellipse drawn with a pen wider than one pixel, row by row: which pixels of a
// row the pen covers, each once, for the rows of the surface only.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "EllipseOutline.h"

// The pixels X0 <= x < X1 of a row.
struct TSpan {
  std::int64_t X0, X1;
};

class TEllipseStroke {
 public:
  using TRun = TEllipseOutline::TRun;

  // Pens up to this width are traced along the centre line exactly; wider ones cover the band
  // between two ellipses, which costs the same for any width.
  static constexpr std::int64_t TracedWidths = 1024;

  // The pen of the given width (2 or more) round the ellipse in the box, for the rows of a
  // surface of the given height.
  TEllipseStroke(const TEllipseBox& box, std::int64_t width, std::int64_t surfaceHeight);
  TEllipseStroke(const TEllipseStroke&) = delete;
  TEllipseStroke& operator=(const TEllipseStroke&) = delete;

  // The surface rows the pen reaches: First() <= y <= Last().
  std::int64_t First() const { return first_; }
  std::int64_t Last() const { return last_; }

  // The centre line, and its run on the left half of such a row, if it has one there.
  const TEllipseOutline& Line() const { return line_; }
  const std::optional<TRun>& LineRun(std::int64_t y) const {
    return runs_[static_cast<std::size_t>(Traced(y) - runsFirst_)];
  }

  // The pen's pixels in row y, sorted and apart.
  void Row(std::int64_t y, std::vector<TSpan>& spans) const;

 private:
  // The pen's width (for the band, at most what fits an outline box) and how far it reaches from
  // a centre pixel: before it (left, up) and after it.
  std::int64_t width_, before_, after_;
  std::int64_t first_, last_;
  TEllipseOutline line_;
  // The row whose pixels row y has. The line is as symmetric top to bottom as its box, and so is a
  // pen of odd width: a row below the middle has the pixels of its mirror image above it.
  std::int64_t Traced(std::int64_t y) const { return symmetric_ ? std::min(y, mirrorRow_ - y) : y; }
  bool symmetric_ = false;
  std::int64_t mirrorRow_ = 0;
  // The rows that stand for the surface's rows, and the line's rows from runsFirst_ on, as far as
  // the pen reaches from those.
  std::int64_t tracedFirst_, tracedLast_;
  std::int64_t runsFirst_;
  std::vector<std::optional<TRun>> runs_;

  // A traced pen: how many pixels the body of a diagonal step reaches out across the step,
  // towards larger x and towards smaller x; for each half of the line (left, right) and each of
  // the rows traced the span its tips cover, widened by the step bodies that touch it (X0 >= X1
  // where there is none); and the bodies apart from those spans, by row.
  void Trace(const std::vector<TRun>& tip);
  void TracedRow(std::int64_t y, std::vector<TSpan>& spans) const;
  bool traced_;
  std::int64_t bodyRight_ = 0, bodyLeft_ = 0;
  std::vector<TSpan> halfSpans_[2];
  std::vector<std::pair<std::int64_t, TSpan>> apart_;

  // A wide pen: the ellipses of its outer and inner edges and their runs in the surface's rows.
  void BandRow(std::int64_t y, std::vector<TSpan>& spans) const;
  std::optional<TEllipseOutline> outer_, inner_;
  std::vector<std::optional<TRun>> outerRuns_, innerRuns_;
};
