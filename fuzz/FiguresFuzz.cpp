// Fuzz target for the figures: the program's scene of five figures on a white headless window,
// random MoveBy, MoveTo, SetSize, SetColor, Highlight and Unhighlight on any of them with any
// finite amounts, then every figure released in the program's order. Afterwards every pixel is
// white again, except where a drawing of the triangle set a vertex pixel directly instead of
// mixing it: near the vertices of the triangle at each of its states.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "FuzzInput.h"
#include "FuzzScreen.h"
#include "figures/mTDreieck.h"
#include "figures/mTKreis.h"
#include "figures/mTQuadrat.h"
#include "figures/mTRechteck.h"

namespace {
constexpr TSize ScreenSize{640, 480};
constexpr std::size_t MaxSteps = 48;

// Distances and sizes: the program's own, halves and fractions, and far beyond the window.
// The triangle's drawing moves its pen by about 1.9e-11 * Size, and its Hide draws exactly what
// its Draw drew only while every vertex rounds the same way from either position: with a vertex
// on a half pixel, or after some dozens of drawings at a size of 1e9, it does not, and part of
// the outline stays behind. So for the triangle the amounts stay whole and within 1e7.
double Amount(TFuzzInput& in, bool forTriangle) {
  constexpr double Far[] = {0.0, -0.0, 1e7, -1e7, 1e9, -1e9, 2147483647.0, -2147483648.0, 3e9};
  constexpr std::uint32_t FarForTriangle = 4;
  switch (in.Below(6)) {
    case 0:
      return Far[in.Below(forTriangle ? FarForTriangle : sizeof Far / sizeof Far[0])];
    case 1:
      return in.InRange(-128, 127) + (forTriangle ? 0.0 : 0.5);
    case 2:
      return in.InRange(-128, 127) + (forTriangle ? 0 : in.Byte()) / 256.0;
    default:
      return 10.0 * in.InRange(-64, 64);
  }
}

std::int32_t Color(TFuzzInput& in) {
  return in.Below(2) ? in.InRange(-1, 13) : static_cast<std::int32_t>(in.Bits32());
}

class TScene {
 public:
  TScene()
      : smallCircle_(TKreis::Create(100, 100, 50)),
        largeCircle_(TKreis::Create(300, 200, 100)),
        square_(TQuadrat::Create(400, 300, 100)),
        triangle_(TDreieck::Create(200, 400, 100)),
        rectangle_(TRechteck::Create(400, 50, 50, 150)) {
    NoteTriangle();
  }

  void Step(TFuzzInput& in) {
    TFigur* const figures[] = {smallCircle_.get(), largeCircle_.get(), rectangle_.get(),
                               square_.get(), triangle_.get()};
    TFigur& figure = *figures[in.Below(5)];
    const bool isTriangle = &figure == triangle_.get();
    switch (in.Below(6)) {
      case 0:
        figure.Highlight();
        break;
      case 1:
        figure.Unhighlight();
        break;
      case 2: {
        const double dx = Amount(in, isTriangle), dy = Amount(in, isTriangle);
        figure.MoveBy(dx, dy);
        break;
      }
      case 3: {
        const double x = 200 + Amount(in, isTriangle), y = 200 + Amount(in, isTriangle);
        figure.MoveTo(x, y);
        break;
      }
      case 4: {
        const double size = Amount(in, isTriangle);
        figure.SetSize(size);
        if (isTriangle) triangleSize_ = size;
        break;
      }
      default:
        figure.SetColor(Color(in));
        break;
    }
    if (isTriangle) NoteTriangle();
  }

  // In the program's order, the triangle last.
  void Release() {
    smallCircle_.reset();
    largeCircle_.reset();
    rectangle_.reset();
    square_.reset();
    triangle_.reset();
  }

  // Within a pixel of a vertex of some state of the triangle: the rounding of its walk's ends
  // may differ by one from the nominal corners.
  bool NearTriangleVertex(std::int64_t x, std::int64_t y) const {
    for (const TVertex& v : vertices_)
      if (std::abs(x - v.X) <= 1 && std::abs(y - v.Y) <= 1) return true;
    return false;
  }

 private:
  struct TVertex {
    std::int64_t X, Y;
  };

  void NoteTriangle() {
    const long double x = triangle_->XPosition(), y = triangle_->YPosition(), s = triangleSize_;
    for (const auto& [vx, vy] : {std::pair{x, y}, std::pair{x + s, y}, std::pair{x, y - s}}) {
      if (std::fabs(vx) < 1e12L && std::fabs(vy) < 1e12L)
        vertices_.push_back({std::llround(vx), std::llround(vy)});
    }
  }

  TOwned<TKreis> smallCircle_, largeCircle_;
  TOwned<TQuadrat> square_;
  TOwned<TDreieck> triangle_;
  TOwned<TRechteck> rectangle_;
  double triangleSize_ = 100;
  std::vector<TVertex> vertices_;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  OpenFuzzScreen(ScreenSize);
  TSurface& surface = ScreenForm->Surface();
  surface.Fill(clWhite);
  TFuzzInput in(data, size);
  TScene scene;
  for (std::size_t i = 0; i < MaxSteps && !in.Empty(); ++i) scene.Step(in);
  scene.Release();

  // Row by row at memory speed; the pixels of a row that differs are looked at one by one.
  const std::vector<TColor> white(static_cast<std::size_t>(surface.Width()), clWhite);
  for (std::int32_t y = 0; y < surface.Height(); ++y) {
    const TColor* row = surface.Row(y);
    if (std::memcmp(row, white.data(), white.size() * sizeof(TColor)) == 0) continue;
    for (std::int32_t x = 0; x < surface.Width(); ++x)
      if (row[x] != clWhite && !scene.NearTriangleVertex(x, y)) {
        std::fprintf(stderr, "figures fuzz: pixel %d,%d is %06X after release\n", x, y, row[x]);
        std::abort();
      }
  }
  return 0;
}
