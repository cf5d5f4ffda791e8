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
// half gives one span from its tips, plus the step bodies. The spans of all the rows are found
// at once: each half's tips row by row, then each diagonal step widens the rows its body reaches;
// for odd widths only the rows down to the middle, which those below it mirror.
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

// Sorts a row's few spans by their left ends and joins those that touch or overlap.
void Merge(std::vector<TSpan>& spans) {
  for (std::size_t i = 1; i < spans.size(); ++i)
    for (std::size_t j = i; j > 0 && spans[j].X0 < spans[j - 1].X0; --j)
      std::swap(spans[j], spans[j - 1]);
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

// The body of a diagonal step: in rows First to Last, the two pixels from X + Slope * y on.
struct TStepBody {
  std::int64_t First, Last, X, Slope;
};

// The body of the step from row stepRow of a half to the next, where it is diagonal, for a pen
// whose bodies reach 'right' pixels out towards larger x and 'left' towards smaller x.
TStepBody StepBody(std::int64_t stepRow, const TEllipseStroke::TRun& upper,
                   const TEllipseStroke::TRun& lower, std::int64_t right, std::int64_t left) {
  const TStepBody none{1, 0, 0, 0};
  if (upper.Left > upper.Right || lower.Left > lower.Right) return none;
  // Down to the right: the body reaches up and right, and down and left.
  if (lower.Left == upper.Right + 1)
    return {stepRow - right + 1, stepRow + left, upper.Right + stepRow, -1};
  // Down to the left: the body reaches down and right, and up and left.
  if (lower.Right == upper.Left - 1)
    return {stepRow - left + 1, stepRow + right, upper.Left - stepRow - 2, 1};
  return none;
}

// Widens a span by the two pixels from x on if they touch it; false if they lie apart.
bool Widen(TSpan& span, std::int64_t x) {
  if (!((span.X0 < span.X1) & (x <= span.X1) & (x + 2 >= span.X0))) return false;
  span.X0 = std::min(span.X0, x);
  span.X1 = std::max(span.X1, x + 2);
  return true;
}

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
      tracedFirst_(first_),
      tracedLast_(last_),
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
  bodyRight_ = BodyRight(width_);
  bodyLeft_ = BodyLeft(width_);
  if (first_ > last_) return;
  symmetric_ = width_ % 2 == 1;
  mirrorRow_ = box.Top + box.Bottom - 1;
  if (symmetric_) {
    // Rows at or above the middle: the row nearest the middle stands for the last of them.
    const std::int64_t aboveMiddle = (mirrorRow_ - (mirrorRow_ & 1)) / 2;
    tracedFirst_ = std::min(Traced(first_), Traced(last_));
    tracedLast_ = Traced(std::clamp(aboveMiddle, first_, last_));
  }
  // The rows of the line that the traced rows can see.
  const std::int64_t reach = std::max({before_, after_, bodyRight_}) + 1;
  runsFirst_ = tracedFirst_ - reach;
  runs_ = line_.LeftRuns(runsFirst_, tracedLast_ + reach);
  std::vector<TRun> tip;
  const TEllipseOutline tipLine({-before_, -before_, width_ - before_, width_ - before_});
  for (const auto& run : tipLine.LeftRuns(-before_, after_))
    tip.push_back(run ? TRun{run->Left, tipLine.Mirror(run->Left)} : NoRun);
  Trace(tip);
  std::sort(apart_.begin(), apart_.end(),
            [](const auto& p, const auto& q) { return p.first < q.first; });
}

// Both halves of the line traced over the rows that stand for the surface's: the right half is
// the mirror image of the left, whose runs give both. The loops work on locals: the compiler must
// assume that each store of a span may change any member.
void TEllipseStroke::Trace(const std::vector<TRun>& tip) {
  constexpr std::int64_t Far = std::int64_t{1} << 62;
  const std::int64_t mirror = line_.Mirror(0), before = before_, after = after_;
  const std::int64_t first = tracedFirst_, last = tracedLast_, runsFirst = runsFirst_;
  std::vector<TRun> line(runs_.size(), NoRun);
  for (std::size_t i = 0; i < line.size(); ++i)
    if (const auto& run = runs_[i]) line[i] = *run;
  auto& left = halfSpans_[0];
  auto& right = halfSpans_[1];
  left.resize(static_cast<std::size_t>(last - first + 1));
  right.resize(left.size());
  const TRun* const tipRows = tip.data() + before;
  for (std::int64_t y = first; y <= last; ++y) {
    // Row d of the tip (d rows below its centre) round each pixel of the line d rows above y; on
    // the right, x0 and x1 less the mirror's offset.
    std::int64_t leftX0 = Far, leftX1 = -Far, rightX0 = Far, rightX1 = -Far;
    const TRun* const lineRows = line.data() + (y - runsFirst);
    for (std::int64_t d = -before; d <= after; ++d) {
      const TRun &run = lineRows[-d], &tipRow = tipRows[d];
      leftX0 = std::min(leftX0, run.Left + tipRow.Left);
      leftX1 = std::max(leftX1, run.Right + tipRow.Right + 1);
      rightX0 = std::min(rightX0, tipRow.Left - run.Right);
      rightX1 = std::max(rightX1, tipRow.Right + 1 - run.Left);
    }
    const auto row = static_cast<std::size_t>(y - first);
    left[row] = {leftX0, leftX1};
    right[row] = {mirror + rightX0, mirror + rightX1};
  }
  const std::int64_t bodyRight = bodyRight_, bodyLeft = bodyLeft_;
  const auto mirrored = [&](const TRun& run) {
    return run.Left > run.Right ? NoRun : TRun{mirror - run.Right, mirror - run.Left};
  };
  // A step's body widens the spans of the rows it reaches where it touches them, and stands
  // apart where it does not.
  const auto addBody = [&](TStepBody body, std::vector<TSpan>& spans) {
    const std::int64_t bodyLast = std::min(body.Last, last);
    TSpan* const rows = spans.data();
    for (std::int64_t y = std::max(body.First, first); y <= bodyLast; ++y) {
      const std::int64_t x = body.X + body.Slope * y;
      if (!Widen(rows[y - first], x)) apart_.push_back({y, {x, x + 2}});
    }
  };
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const std::int64_t stepRow = runsFirst + static_cast<std::int64_t>(i);
    const TStepBody body = StepBody(stepRow, line[i], line[i + 1], bodyRight, bodyLeft);
    // A step is diagonal exactly where its mirror image is.
    if (body.First > body.Last) continue;
    addBody(body, left);
    addBody(StepBody(stepRow, mirrored(line[i]), mirrored(line[i + 1]), bodyRight, bodyLeft),
            right);
  }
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
  y = Traced(y);
  const auto row = static_cast<std::size_t>(y - tracedFirst_);
  const TSpan &left = halfSpans_[0][row], &right = halfSpans_[1][row];
  for (const TSpan& span : {left, right})
    if (span.X0 < span.X1) spans.push_back(span);
  if (!apart_.empty()) {
    const auto apart =
        std::equal_range(apart_.begin(), apart_.end(), std::pair{y, TSpan{}},
                         [](const auto& p, const auto& q) { return p.first < q.first; });
    for (auto i = apart.first; i != apart.second; ++i) spans.push_back(i->second);
  }
  // Mostly the two halves' spans, the left one first and apart.
  if (spans.size() == 2 && spans[0].X1 < spans[1].X0) return;
  if (spans.size() > 1) Merge(spans);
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
