// The centre line of the ellipse inscribed in a box: the pixels a thin pen draws, row by row,
// computed directly for any row of any box that fits in 32 bits, so that a huge ellipse costs
// only the rows one asks for.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A box of pixels, right and bottom exclusive, with Left < Right and Top < Bottom, at most
// MaxSide pixels wide and high.
struct TEllipseBox {
  static constexpr std::int64_t MaxSide = (std::int64_t{1} << 32) - 1;
  std::int64_t Left, Top, Right, Bottom;
};

class TEllipseOutline {
 public:
  // Columns Left to Right, inclusive.
  struct TRun {
    std::int64_t Left, Right;
  };

  explicit TEllipseOutline(const TEllipseBox& box);

  // The run of the line on the left half of row y (the right half is its mirror image), or
  // nothing where the line has no pixel in that row.
  std::optional<TRun> LeftRun(std::int64_t y) const;
  // The same for the rows first to last (element y - first): found in one walk over the rows,
  // much faster than row by row.
  std::vector<std::optional<TRun>> LeftRuns(std::int64_t first, std::int64_t last) const;
  std::int64_t Mirror(std::int64_t x) const { return mirror_ - x; }
  // Boxes two pixels wide or high, or less, are all line and have no inside to fill.
  bool HasInside() const { return !solid_; }

 private:
  // Distances from the centre are in half pixels: a column u and a row v of the quarter have the
  // parities of the axes a and b, the box's width and height less one.
  // Row v of the quarter: the tracer enters it at column Outer and leaves it at Inner.
  struct TQuarterRow {
    std::int64_t V, Outer, Inner;
  };
  std::optional<TQuarterRow> EnterRow(std::int64_t v) const;
  std::optional<TQuarterRow> NextRow(const TQuarterRow& row) const;
  std::int64_t Leave(std::int64_t v, std::int64_t outer) const;
  bool StepsIn(std::int64_t u, std::int64_t v) const;
  TRun ToRun(const TQuarterRow& row) const;

  std::int64_t LeftEnd(std::int64_t v) const;
  std::int64_t FirstOutside(std::int64_t v) const;
  std::int64_t BestColumn(std::int64_t v) const;

  TEllipseBox box_;
  bool solid_;
  std::int64_t mirror_;  // Left + Right - 1: a column plus its mirror image
  std::int64_t middle_;  // Top + Bottom - 1, likewise for rows
  std::int64_t a_, b_;
};
