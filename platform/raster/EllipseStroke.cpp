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

// A run with no pixels: so far right and ending so far left that the least left end and the
// greatest right end of runs, even moved by a pen's offsets, pass it by.
constexpr TEllipseStroke::TRun NoRun{std::int64_t{1} << 60, -(std::int64_t{1} << 60)};

template <class T>
const T& At(const std::vector<T>& items, std::int64_t i) {
  return items[static_cast<std::size_t>(i)];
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
      runsFirst_(first_),
      traced_(width <= TracedWidths) {
  if (!traced_) {
    runs_ = line_.LeftRuns(first_, last_);
    outer_.emplace(TEllipseBox{box.Left - before_, box.Top - before_, box.Right + after_,
                               box.Bottom + after_});
    outerRuns_ = outer_->LeftRuns(first_, last_);
    const TEllipseBox inside{box.Left + after_ + 1, box.Top + after_ + 1, box.Right - before_ - 1,
                             box.Bottom - before_ - 1};
    if (inside.Left < inside.Right && inside.Top < inside.Bottom) {
      inner_.emplace(inside);
      innerRuns_ = inner_->LeftRuns(first_, last_);
    }
    return;
  }
  const TEllipseOutline tip({-before_, -before_, width_ - before_, width_ - before_});
  for (const auto& run : tip.LeftRuns(-before_, after_))
    tip_.push_back(run ? TRun{run->Left, tip.Mirror(run->Left)} : NoRun);
  bodyRight_ = BodyRight(width_);
  bodyLeft_ = BodyLeft(width_);
  // The rows of the line that the surface's rows can see.
  const std::int64_t reach = std::max({before_, after_, bodyRight_}) + 1;
  runsFirst_ = first_ - reach;
  runs_ = line_.LeftRuns(runsFirst_, last_ + reach);
  TraceHalves();
}

void TEllipseStroke::TraceHalves() {
  for (const auto& run : runs_) {
    halves_[0].push_back(run ? *run : NoRun);
    halves_[1].push_back(run ? TRun{line_.Mirror(run->Right), line_.Mirror(run->Left)} : NoRun);
  }
  for (const int half : {0, 1})
    for (std::size_t i = 0; i + 1 < runs_.size(); ++i)
      bodies_[half].push_back(StepBody(runsFirst_ + static_cast<std::int64_t>(i), halves_[half][i],
                                       halves_[half][i + 1]));
}

// The body of the step from row stepRow of a half to the next, where it is diagonal.
TEllipseStroke::TStepBody TEllipseStroke::StepBody(std::int64_t stepRow, const TRun& upper,
                                                   const TRun& lower) const {
  const TStepBody none{1, 0, 0, 0};
  if (upper.Left > upper.Right || lower.Left > lower.Right) return none;
  // Down to the right: the body reaches up and right, and down and left.
  if (lower.Left == upper.Right + 1)
    return {stepRow - bodyRight_ + 1, stepRow + bodyLeft_, upper.Right + stepRow, -1};
  // Down to the left: the body reaches down and right, and up and left.
  if (lower.Right == upper.Left - 1)
    return {stepRow - bodyLeft_ + 1, stepRow + bodyRight_, upper.Left - stepRow - 2, 1};
  return none;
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
  for (const int half : {0, 1}) {
    std::int64_t x0 = std::numeric_limits<std::int64_t>::max();
    std::int64_t x1 = std::numeric_limits<std::int64_t>::min();
    // Row d of the tip (d rows below its centre) round each pixel of the line d rows above y.
    for (std::int64_t d = -before_; d <= after_; ++d) {
      const TRun& run = At(halves_[half], y - d - runsFirst_);
      const TRun& tip = At(tip_, d + before_);
      x0 = std::min(x0, run.Left + tip.Left);
      x1 = std::max(x1, run.Right + tip.Right + 1);
    }
    if (x0 < x1) spans.push_back({x0, x1});
    for (std::int64_t row = y - bodyRight_; row < y + bodyRight_; ++row) {
      const TStepBody& body = At(bodies_[half], row - runsFirst_);
      const std::int64_t x = body.X + body.Slope * y;
      if (y >= body.First && y <= body.Last) spans.push_back({x, x + 2});
    }
  }
  Merge(spans);
}

void TEllipseStroke::BandRow(std::int64_t y, std::vector<TSpan>& spans) const {
  const auto& outer = At(outerRuns_, y - first_);
  if (!outer) return;
  const std::int64_t x0 = outer->Left, x1 = outer_->Mirror(outer->Left) + 1;
  const auto& inner = inner_ ? At(innerRuns_, y - first_) : std::nullopt;
  if (!inner) {
    spans.push_back({x0, x1});
    return;
  }
  spans.push_back({x0, inner->Left});
  spans.push_back({inner_->Mirror(inner->Left) + 1, x1});
}
