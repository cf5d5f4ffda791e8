// Fuzz target for the canvas: random sequences of lines, rectangles, ellipses, filled polygons,
// pixels and texts with any 32-bit coordinates, pen widths, pen modes, colours and brushes, on a
// small surface of speckled pixels. For every input:
//  - every pixel a step changes lies in a rectangle that the step reported as changed;
//  - the lines, rectangles, ellipses and polygons drawn in pmNotXor, twice over, give every
//    pixel back;
//  - the whole sequence drawn in pmCopy a second time changes nothing.
// SetPixel and TextOut ignore the pen mode, so they stay out of the pmNotXor check.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "platform/Canvas.h"

namespace {
constexpr std::int32_t SurfaceWidth = 64, SurfaceHeight = 48;
constexpr std::size_t MaxSteps = 48;
constexpr std::size_t MaxText = 12;

enum class TKind : std::uint8_t { Line, Rectangle, Ellipse, Pixel, Text, Polygon };
constexpr std::uint32_t KindCount = 6;
constexpr std::uint32_t MaxCorners = 8;

struct TStep {
  TKind Kind = TKind::Line;
  // Lines start at the canvas position unless they move there first.
  bool MoveFirst = true;
  TRect Box;  // a line from (Left, Top) to (Right, Bottom); a pixel or text at (Left, Top)
  TColor PenColor = 0;
  std::int32_t PenWidth = 1;
  TPenMode Mode = pmCopy;
  TColor BrushColor = 0;
  TBrushStyle BrushStyle = bsSolid;
  std::string Text;
  // A polygon's corners after the box's two.
  std::vector<TPoint> Corners;
};

// Mostly on or near the surface, where the pixels are, but now and then anywhere at all.
std::int32_t Coordinate(TFuzzInput& in, std::int32_t extent) {
  return in.Below(4) == 0 ? in.AnyInt32() : in.InRange(-12, extent + 12);
}

std::int32_t PenWidth(TFuzzInput& in) {
  return in.Below(8) == 0 ? in.AnyInt32() : in.InRange(0, 5);
}

TStep ReadStep(TFuzzInput& in) {
  TStep step;
  step.Kind = static_cast<TKind>(in.Below(KindCount));
  step.MoveFirst = in.Below(4) != 0;
  step.Box = {Coordinate(in, SurfaceWidth), Coordinate(in, SurfaceHeight),
              Coordinate(in, SurfaceWidth), Coordinate(in, SurfaceHeight)};
  step.PenColor = in.Bits32();
  step.PenWidth = PenWidth(in);
  step.Mode = in.Below(2) ? pmNotXor : pmCopy;
  step.BrushColor = in.Bits32();
  step.BrushStyle = static_cast<TBrushStyle>(in.Below(8));
  if (step.Kind == TKind::Text) step.Text = in.Text(MaxText);
  if (step.Kind == TKind::Polygon) {
    step.Corners = {{step.Box.Left, step.Box.Top}, {step.Box.Right, step.Box.Bottom}};
    for (std::uint32_t n = in.Below(MaxCorners); n > 0; --n)
      step.Corners.push_back({Coordinate(in, SurfaceWidth), Coordinate(in, SurfaceHeight)});
  }
  return step;
}

std::vector<TColor> Pixels(const TSurface& surface) {
  std::vector<TColor> pixels;
  for (std::int32_t y = 0; y < surface.Height(); ++y)
    pixels.insert(pixels.end(), surface.Row(y), surface.Row(y) + surface.Width());
  return pixels;
}

[[noreturn]] void Fail(const std::string& what, std::int32_t x, std::int32_t y) {
  std::fprintf(stderr, "canvas fuzz: %s, at pixel %d,%d\n", what.c_str(), x, y);
  std::abort();
}

class TCanvasRun {
 public:
  explicit TCanvasRun(std::uint32_t seed)
      : surface_(SurfaceWidth, SurfaceHeight), canvas_(surface_) {
    // Speckled, so that no pixel looks like its neighbour and no mistake hides in the picture.
    std::uint32_t state = seed | 1;
    for (std::int32_t y = 0; y < SurfaceHeight; ++y)
      for (std::int32_t x = 0; x < SurfaceWidth; ++x) {
        state = state * 1664525u + 1013904223u;
        surface_.Row(y)[x] = (state >> 8) & ColorMask;
      }
    surface_.OnChange = [this](const TRect& rect) { reported_ = reported_.Union(rect); };
  }

  TSurface& Surface() { return surface_; }

  // Draws the steps from the same canvas position and pen width each time (a negative width
  // keeps the one before); with a forced mode, every step uses it.
  void Draw(const std::vector<TStep>& steps, const TPenMode* forcedMode = nullptr) {
    canvas_.MoveTo(0, 0);
    canvas_.Pen().SetWidth(1);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const std::vector<TColor> before = Pixels(surface_);
      reported_ = {};
      DrawStep(steps[i], forcedMode ? *forcedMode : steps[i].Mode);
      CheckReported(before, i);
    }
  }

 private:
  void DrawStep(const TStep& step, TPenMode mode) {
    canvas_.Pen().SetColor(step.PenColor);
    canvas_.Pen().SetWidth(step.PenWidth);
    canvas_.Pen().SetMode(mode);
    canvas_.Brush().SetStyle(bsSolid);
    canvas_.Brush().SetColor(step.BrushColor);
    canvas_.Brush().SetStyle(step.BrushStyle);
    canvas_.Font().SetColor(step.BrushColor ^ step.PenColor);
    const TRect& b = step.Box;
    switch (step.Kind) {
      case TKind::Line:
        if (step.MoveFirst) canvas_.MoveTo(b.Left, b.Top);
        canvas_.LineTo(b.Right, b.Bottom);
        break;
      case TKind::Rectangle:
        canvas_.Rectangle(b.Left, b.Top, b.Right, b.Bottom);
        break;
      case TKind::Ellipse:
        canvas_.Ellipse(b.Left, b.Top, b.Right, b.Bottom);
        break;
      case TKind::Pixel:
        canvas_.SetPixel(b.Left, b.Top, step.PenColor);
        break;
      case TKind::Text:
        canvas_.TextOut(b.Left, b.Top, step.Text);
        break;
      case TKind::Polygon:
        canvas_.FillPolygon(step.Corners);
        break;
    }
  }

  // The backend shows only what was reported; a change outside it would stay off the screen.
  void CheckReported(const std::vector<TColor>& before, std::size_t step) const {
    for (std::int32_t y = 0; y < SurfaceHeight; ++y)
      for (std::int32_t x = 0; x < SurfaceWidth; ++x) {
        if (surface_.Row(y)[x] == before[static_cast<std::size_t>(y) * SurfaceWidth + x]) continue;
        const std::string where = " by step " + std::to_string(step);
        if ((surface_.Row(y)[x] & ~ColorMask) != 0) Fail("bits above the colour set" + where, x, y);
        const TRect& r = reported_;
        if (x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom)
          Fail("a changed pixel was not reported" + where, x, y);
      }
  }

  TSurface surface_;
  TCanvas canvas_;
  TRect reported_;
};

void ExpectUnchanged(const std::vector<TColor>& expected, const TSurface& surface,
                     const char* what) {
  const std::vector<TColor> now = Pixels(surface);
  for (std::size_t i = 0; i < now.size(); ++i)
    if (now[i] != expected[i])
      Fail(what, static_cast<std::int32_t>(i % SurfaceWidth),
           static_cast<std::int32_t>(i / SurfaceWidth));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TFuzzInput in(data, size);
  TCanvasRun run(in.Bits32());
  std::vector<TStep> steps;
  while (!in.Empty() && steps.size() < MaxSteps) steps.push_back(ReadStep(in));

  // As given, modes mixed.
  run.Draw(steps);

  std::vector<TStep> toggling;
  for (const TStep& step : steps)
    if (step.Kind != TKind::Pixel && step.Kind != TKind::Text) toggling.push_back(step);
  const std::vector<TColor> beforeToggling = Pixels(run.Surface());
  constexpr TPenMode NotXor = pmNotXor;
  run.Draw(toggling, &NotXor);
  run.Draw(toggling, &NotXor);
  ExpectUnchanged(beforeToggling, run.Surface(), "drawing twice in pmNotXor changed a pixel");

  constexpr TPenMode Copy = pmCopy;
  run.Draw(steps, &Copy);
  const std::vector<TColor> copied = Pixels(run.Surface());
  run.Draw(steps, &Copy);
  ExpectUnchanged(copied, run.Surface(), "drawing again in pmCopy changed a pixel");
  return 0;
}
