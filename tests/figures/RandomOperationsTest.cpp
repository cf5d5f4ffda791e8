// The toggle invariant under many random operations on the program's scene: once every figure is
// released the window is white again, except where the triangle's pen moves set pixels directly.
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "FigureScreen.h"
#include "figures/mTDreieck.h"
#include "figures/mTKreis.h"
#include "figures/mTQuadrat.h"
#include "figures/mTRechteck.h"

namespace {
using TPixel = std::pair<std::int64_t, std::int64_t>;

// The seeds are fixed, so a failing scene can be run again from the seed number in the trace.
constexpr int Seeds = 20;
constexpr int OperationsPerSeed = 300;

// Owns the five figures and keeps its own record of the triangle's size, colour and corners, from
// which the test knows which pixels may stay coloured.
class TRandomScene {
 public:
  explicit TRandomScene(unsigned seed) : random_(seed) {
    smallCircle_ = TKreis::Create(100, 100, 50);
    largeCircle_ = TKreis::Create(300, 200, 100);
    square_ = TQuadrat::Create(400, 300, 100);
    triangle_ = TDreieck::Create(200, 400, 100);
    rectangle_ = TRechteck::Create(400, 50, 50, 150);
    NoteTriangleCorners();
  }

  void RandomOperation() {
    const int index = Uniform(0, 4);
    TFigur& figure = *Figures()[index];
    switch (Uniform(0, 5)) {
      case 0:
        figure.Highlight();
        break;
      case 1:
        figure.Unhighlight();
        break;
      case 2:
        figure.MoveBy(Uniform(-40, 40), Uniform(-40, 40));
        break;
      case 3:
        // The range reaches beyond the 800 x 600 window on all sides, so figures are also drawn
        // partly or wholly outside it.
        figure.MoveTo(Uniform(-100, 900), Uniform(-100, 700));
        break;
      case 4:
        // Zero and negative sizes are included.
        SetSize(figure, Uniform(-20, 200));
        break;
      case 5:
        SetColor(figure, RandomColor());
        break;
    }
    // The corners are noted after each change and never removed, because a pixel set at an earlier
    // place can outlast the move away from it.
    if (&figure == triangle_.get()) NoteTriangleCorners();
  }

  // In the program's order; the triangle goes last and leaves its right-angle vertex.
  void Release() {
    smallCircle_.reset();
    largeCircle_.reset();
    rectangle_.reset();
    square_.reset();
    // The position has to be read before the reset destroys the triangle.
    lastCorner_ = {std::llround(triangle_->XPosition()), std::llround(triangle_->YPosition())};
    triangle_.reset();
  }

  // Every pixel that a triangle's pen move has set directly.
  const std::set<TPixel>& TriangleCorners() const { return corners_; }
  TPixel LastCorner() const { return lastCorner_; }
  TColor TriangleColor() const { return triangleColor_; }

 private:
  std::vector<TFigur*> Figures() {
    return {smallCircle_.get(), largeCircle_.get(), rectangle_.get(), square_.get(),
            triangle_.get()};
  }

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Colour numbers, white, and any 24-bit value.
  std::int32_t RandomColor() {
    switch (Uniform(0, 2)) {
      case 0:
        return Uniform(0, 12);
      case 1:
        return clWhite;
      default:
        // Starts at 13 because 0 to 12 are colour numbers, which the first case covers.
        return Uniform(13, 0xFFFFFF);
    }
  }

  void SetColor(TFigur& figure, std::int32_t color) {
    figure.SetColor(color);
    // The figure takes 10 as a colour number but draws 0x0000FF, so the record needs the converted
    // value to be comparable with a pixel.
    if (&figure == triangle_.get()) triangleColor_ = ColorFromNumber(color);
  }

  void SetSize(TFigur& figure, double size) {
    figure.SetSize(size);
    if (&figure == triangle_.get()) triangleSize_ = size;
  }

  void NoteTriangleCorners() {
    const double x = triangle_->XPosition(), y = triangle_->YPosition();
    // Right angle, right tip and upper tip: at first (200, 400), (300, 400) and (200, 300). A
    // negative size puts the tips to the left and below instead. Rounding removes the pen's tiny
    // drift, which would otherwise give a different corner after each drawing.
    corners_.insert({std::llround(x), std::llround(y)});
    corners_.insert({std::llround(x + triangleSize_), std::llround(y)});
    corners_.insert({std::llround(x), std::llround(y - triangleSize_)});
  }

  std::mt19937 random_;
  TOwned<TKreis> smallCircle_, largeCircle_;
  TOwned<TQuadrat> square_;
  TOwned<TDreieck> triangle_;
  TOwned<TRechteck> rectangle_;
  // Size and colour must match the triangle as the constructor creates it, since SetSize and
  // SetColor record only later changes.
  double triangleSize_ = 100;
  TColor triangleColor_ = clBlack;
  std::set<TPixel> corners_;
  TPixel lastCorner_;
};
}  // namespace

using RandomOperations = FigureScreen;

TEST_F(RandomOperations, ReleasingTheSceneLeavesOnlyTriangleCorners) {
  for (unsigned seed = 1; seed <= Seeds; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    // SetUp wipes the window once per test, and the seed before this one may have left corner
    // pixels.
    Surface().Fill(clWhite);
    TRandomScene scene(seed);
    for (int i = 0; i < OperationsPerSeed; ++i) scene.RandomOperation();
    scene.Release();

    const TSurface& surface = Surface();
    std::int64_t stray = 0;
    for (std::int32_t y = 0; y < surface.Height(); ++y) {
      for (std::int32_t x = 0; x < surface.Width(); ++x) {
        // The corners say where colour may remain, not where it must: a white pixel there is fine
        // as well.
        if (surface.Pixel(x, y) != clWhite && !scene.TriangleCorners().contains({x, y})) {
          // Only the first stray pixel is reported by place; the others are just counted, so that
          // a broken outline doesn't flood the output.
          if (stray++ == 0) ADD_FAILURE() << "stray pixel at (" << x << ", " << y << ")";
        }
      }
    }
    EXPECT_EQ(stray, 0);
    const auto [cornerX, cornerY] = scene.LastCorner();
    // The triangle may have ended up outside the window, where there is no pixel to compare.
    if (surface.Contains(cornerX, cornerY)) {
      EXPECT_EQ(surface.Pixel(cornerX, cornerY), scene.TriangleColor())
          << "the right-angle vertex keeps the colour the triangle was hidden in";
    }
  }
}
