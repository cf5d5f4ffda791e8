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
  // Far enough outside any surface to stand for the ends of a row.
  static constexpr std::int64_t Far = std::int64_t{1} << 62;

  TLineBand(TPoint from, TPoint to, std::int64_t width);

  // Along an axis the band is a rectangle.
  bool IsAxis() const { return axis_; }

  // A range of rows holding all of the band that lies in the columns 0 <= x < clipWidth.
  TLineRange Rows(std::int64_t clipWidth) const;

  // The band row by row, downwards from a given row.
  class TRows {
   public:
    TRows(const TLineBand& band, std::int64_t y);
    // The columns the band covers in the current row.
    TLineRange Run() const {
      if (y_ < band_.rows_.Lo || y_ > band_.rows_.Hi) return {0, -1};
      if (band_.axis_) return band_.columns_;
      TLineWide first = -Far, end = Far;
      for (int i = 0; i < 4; ++i) {
        const TLineWide x = band_.edges_[i].X + crossings_[i].Column;
        if (band_.edges_[i].Left) {
          first = first > x ? first : x;
        } else {
          end = end < x ? end : x;
        }
      }
      if (first >= end) return {0, -1};
      return {Clamp(first, {-Far, Far}), Clamp(end - 1, {-Far, Far})};
    }
    void Next() {
      ++y_;
      if (band_.axis_) return;
      for (int i = 0; i < 4; ++i) {
        const TEdge& edge = band_.edges_[i];
        TCrossing& c = crossings_[i];
        c.Column += edge.StepColumns;
        c.Rest += edge.StepRest;
        if (c.Rest >= edge.Dy) c.Rest -= edge.Dy, c.Column += 1;
      }
    }

   private:
    // Where an edge crosses the row: the first column at or right of it is the edge's X plus
    // Column, and Rest / Dy is how far the crossing lies left of that column, less one.
    struct TCrossing {
      TLineWide Column;
      std::int64_t Rest;
    };
    const TLineBand& band_;
    std::int64_t y_;
    TCrossing crossings_[4] = {};
  };

 private:
  // An edge of the parallelogram: the line through (X, Y) in direction (Dx, Dy), Dy > 0; the band
  // lies to its right (a left edge) or to its left. From one row to the next its crossing moves
  // by StepColumns and StepRest / Dy columns.
  struct TEdge {
    std::int64_t X, Y, Dx, Dy;
    bool Left;
    std::int64_t StepColumns, StepRest;
  };
  static TEdge Edge(std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy,
                    std::int64_t insideX, std::int64_t insideY);
  // The rows in which the edge crosses at or left of x (or at or right of it).
  static TLineRange RowsCrossingBefore(const TEdge& edge, std::int64_t x);
  static TLineRange RowsCrossingAfter(const TEdge& edge, std::int64_t x);

  bool axis_ = false;
  TLineRange rows_{0, -1};
  TLineRange columns_{0, -1};  // of an axis band
  TEdge edges_[4] = {};        // the two sides first, then the two ends
};
