// The body of a line drawn with a pen two or more pixels wide, without its round caps: a band
// along the line, of the pen's width across it, from one end to the other.
//
// A line along an axis gives a plain rectangle, w rows (or columns) with the odd one above (or
// left of) the line. Any other line gives the parallelogram whose corners are the two ends moved
// by an offset to either side: the half width w/2 times the unit normal, rounded to the nearest on
// the side that faces smaller x, and beyond, to the next whole number further out, on the side
// that faces larger x. A row then holds the columns from its left edge, inclusive, to its right
// edge, exclusive. This is what the original engine draws at every width and direction compared.
#pragma once

#include <cstdint>

#include "../Types.h"
#include "LineMath.h"

class TLineBand {
 public:
  TLineBand(TPoint from, TPoint to, std::int64_t width);

  // A range of rows holding all of the band that lies in the columns 0 <= x < clipWidth.
  TLineRange Rows(std::int64_t clipWidth) const;
  // The columns the band covers in row y.
  TLineRange Run(std::int64_t y) const;

 private:
  // An edge of the parallelogram: the line through (X, Y) in direction (Dx, Dy), Dy != 0; the
  // band lies to its right (a left edge) or to its left.
  struct TEdge {
    std::int64_t X, Y, Dx, Dy;
    bool Left;
  };
  static TEdge Edge(std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy,
                    std::int64_t insideX, std::int64_t insideY);
  // The first column at or right of where the edge crosses row y.
  static TLineWide Crossing(const TEdge& edge, std::int64_t y);
  // The rows in which the edge crosses at or left of x (or at or right of it).
  static TLineRange RowsCrossingBefore(const TEdge& edge, std::int64_t x);
  static TLineRange RowsCrossingAfter(const TEdge& edge, std::int64_t x);

  bool axis_ = false;
  TLineRange rows_{0, -1};
  TLineRange columns_{0, -1};  // of an axis band
  TEdge edges_[4] = {};        // the two sides first, then the two ends
};
