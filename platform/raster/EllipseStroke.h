// The outline of an ellipse drawn with a pen wider than one pixel, row by row: which pixels of a
// row the pen covers, each once, for the rows of the surface only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "EllipseOutline.h"

// The pixels X0 <= x < X1 of a row.
struct TSpan {
  std::int64_t X0, X1;
};

class TEllipseStroke {
 public:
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

  // The pen's pixels in row y, sorted and apart.
  void Row(std::int64_t y, std::vector<TSpan>& spans) const;

 private:
  // The pen's width (for the band, at most what fits an outline box) and how far it reaches from
  // a centre pixel: before it (left, up) and after it.
  std::int64_t width_, before_, after_;
  std::int64_t first_, last_;
  TEllipseOutline line_;

  // A traced pen: its round tip, a span of offsets for each of its rows, and how many pixels the
  // body of a diagonal step reaches out across the step, towards larger x and towards smaller x.
  struct TTipRow {
    std::int64_t Left, Right;
  };
  void TracedRow(std::int64_t y, std::vector<TSpan>& spans) const;
  std::optional<TEllipseOutline::TRun> HalfRun(std::int64_t y, bool right) const;
  void AddStepBody(std::int64_t y, std::int64_t stepRow, bool right,
                   std::vector<TSpan>& spans) const;
  bool traced_;
  std::vector<std::optional<TTipRow>> tip_;
  std::int64_t bodyRight_ = 0, bodyLeft_ = 0;
  std::int64_t runsFirst_ = 0;
  std::vector<std::optional<TEllipseOutline::TRun>> runs_;

  // A wide pen: the ellipses of its outer and inner edges.
  void BandRow(std::int64_t y, std::vector<TSpan>& spans) const;
  std::optional<TEllipseOutline> outer_, inner_;
};
