// A wide pen round an ellipse. The pen is dragged along the centre line a pixel at a time, the
// way a wide line is drawn between neighbouring pixels: its round tip (the filled ellipse of a
// width x width box) at every pixel of the line, and at each diagonal step whose corner pixels
// are not on the line, the body of the step, a strip two pixels wide across the step that reaches
// ceil(w / 2√2) pixels out towards larger x and round(w / 2√2) towards smaller x. That is
// what the original engine draws at every width we compared; that diagonal steps reach further
// towards larger x is why its wide outlines are not mirror images left to right.
//
// In a row, the tips on either half of the ellipse run into one another, since neighbouring
// pixels of the line are at most one column apart and every row of a tip holds its centre: each
// half gives one span from its tips, plus the step bodies.
#include "EllipseStroke.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A pen so wide that the edge of its band would not fit an outline box is narrowed to fit.
std::int64_t BandWidth(const TEllipseBox& box, std::int64_t width) {
  const std::int64_t side = std::max(box.Right - box.Left, box.Bottom - box.Top);
  return std::min(width, TEllipseBox::MaxSide + 1 - side);
}

// The least k with 8k² >= w², that is ceil(w / 2√2).
std::int64_t BodyRight(std::int64_t width) {
  std::int64_t k = static_cast<std::int64_t>(width / std::sqrt(8.0L));
  while (8 * k * k < width * width) ++k;
  while (k > 0 && 8 * (k - 1) * (k - 1) >= width * width) --k;
  return k;
}

// The largest k with 2(2k - 1)² <= w², that is round(w / 2√2).
std::int64_t BodyLeft(std::int64_t width) {
  std::int64_t k = static_cast<std::int64_t>(width / std::sqrt(8.0L) + 0.5L);
  while (k > 0 && 2 * (2 * k - 1) * (2 * k - 1) > width * width) --k;
  while (2 * (2 * k + 1) * (2 * k + 1) <= width * width) ++k;
  return k;
}

void Merge(std::vector<TSpan>& spans) {
  std::sort(spans.begin(), spans.end(), [](const TSpan& p, const TSpan& q) { return p.X0 < q.X0; });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (kept > 0 && spans[i].X0 <= spans[kept - 1].X1) {
      spans[kept - 1].X1 = std::max(spans[kept - 1].X1, spans[i].X1);
    } else {
      spans[kept++] = spans[i];
    }
  }
  spans.resize(kept);
}

}  // namespace

TEllipseStroke::TEllipseStroke(const TEllipseBox& box, std::int64_t width,
                               std::int64_t surfaceHeight)
    : width_(width <= TracedWidths ? width : BandWidth(box, width)),
      before_(width_ / 2),
      after_(width_ - width_ / 2 - 1),
      first_(std::max<std::int64_t>(box.Top - before_, 0)),
      last_(std::min(box.Bottom - 1 + after_, surfaceHeight - 1)),
      line_(box),
      traced_(width <= TracedWidths) {
  if (!traced_) {
    outer_.emplace(TEllipseBox{box.Left - before_, box.Top - before_, box.Right + after_,
                               box.Bottom + after_});
    const TEllipseBox inside{box.Left + after_ + 1, box.Top + after_ + 1, box.Right - before_ - 1,
                             box.Bottom - before_ - 1};
    if (inside.Left < inside.Right && inside.Top < inside.Bottom) inner_.emplace(inside);
    return;
  }
  const TEllipseOutline tip({-before_, -before_, width_ - before_, width_ - before_});
  for (const auto& run : tip.LeftRuns(-before_, after_))
    tip_.push_back(run ? std::optional<TTipRow>({run->Left, tip.Mirror(run->Left)}) : std::nullopt);
  bodyRight_ = BodyRight(width_);
  bodyLeft_ = BodyLeft(width_);
  // The rows of the line that the surface's rows can see.
  const std::int64_t reach = std::max({before_, after_, bodyRight_}) + 1;
  runsFirst_ = std::max(first_ - reach, box.Top);
  runs_ = line_.LeftRuns(runsFirst_, std::min(last_ + reach, box.Bottom - 1));
}

void TEllipseStroke::Row(std::int64_t y, std::vector<TSpan>& spans) const {
  spans.clear();
  if (traced_) {
    TracedRow(y, spans);
  } else {
    BandRow(y, spans);
  }
}

void TEllipseStroke::TracedRow(std::int64_t y, std::vector<TSpan>& spans) const {
  for (const bool right : {false, true}) {
    std::int64_t x0 = std::numeric_limits<std::int64_t>::max();
    std::int64_t x1 = std::numeric_limits<std::int64_t>::min();
    // Row d of the tip (d rows below its centre) round each pixel of the line d rows above y.
    for (std::int64_t d = -before_; d <= after_; ++d) {
      const auto run = HalfRun(y - d, right);
      const auto& tip = tip_[static_cast<std::size_t>(d + before_)];
      if (!run || !tip) continue;
      x0 = std::min(x0, run->Left + tip->Left);
      x1 = std::max(x1, run->Right + tip->Right + 1);
    }
    if (x0 < x1) spans.push_back({x0, x1});
    for (std::int64_t row = y - bodyRight_; row < y + bodyRight_; ++row)
      AddStepBody(y, row, right, spans);
  }
  Merge(spans);
}

std::optional<TEllipseOutline::TRun> TEllipseStroke::HalfRun(std::int64_t y, bool right) const {
  if (y < runsFirst_ || y - runsFirst_ >= static_cast<std::int64_t>(runs_.size()))
    return std::nullopt;
  const auto& run = runs_[static_cast<std::size_t>(y - runsFirst_)];
  if (!run || !right) return run;
  return TEllipseOutline::TRun{line_.Mirror(run->Right), line_.Mirror(run->Left)};
}

// The body of the step from row stepRow to the next, where it is diagonal, in row y.
void TEllipseStroke::AddStepBody(std::int64_t y, std::int64_t stepRow, bool right,
                                 std::vector<TSpan>& spans) const {
  const auto upper = HalfRun(stepRow, right), lower = HalfRun(stepRow + 1, right);
  if (!upper || !lower) return;
  if (lower->Left == upper->Right + 1) {
    // Down to the right: the body reaches up and right, and down and left.
    if (y <= stepRow - bodyRight_ || y > stepRow + bodyLeft_) return;
    const std::int64_t x = upper->Right + stepRow - y;
    spans.push_back({x, x + 2});
  } else if (lower->Right == upper->Left - 1) {
    // Down to the left: the body reaches down and right, and up and left.
    if (y <= stepRow - bodyLeft_ || y > stepRow + bodyRight_) return;
    const std::int64_t x = upper->Left - stepRow + y - 2;
    spans.push_back({x, x + 2});
  }
}

void TEllipseStroke::BandRow(std::int64_t y, std::vector<TSpan>& spans) const {
  const auto outer = outer_->LeftRun(y);
  if (!outer) return;
  const std::int64_t x0 = outer->Left, x1 = outer_->Mirror(outer->Left) + 1;
  const auto inner = inner_ ? inner_->LeftRun(y) : std::nullopt;
  if (!inner) {
    spans.push_back({x0, x1});
    return;
  }
  spans.push_back({x0, inner->Left});
  spans.push_back({inner_->Mirror(inner->Left) + 1, x1});
}
