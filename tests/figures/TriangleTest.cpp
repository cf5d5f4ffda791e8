// The triangle's walk: the pen's tiny drift, which only the hit test can see, and the corner
// pixels that its pen moves set rather than mix.
#include <cmath>

#include "FigureScreen.h"
#include "figures/mTDreieck.h"

namespace {
// Lets the test see the pen's heading.
class TProbeTriangle : public TDreieck {
 public:
  using TDreieck::TDreieck;
  double Heading() { return Pen->Heading(); }
};

// 1.4142135624 / sqrt(2) - 1: each drawing ends this much times the size up and to the left.
constexpr double DriftPerSize = 1.9024673e-11;
// Far below one shift, far above the rounding of the walk's sums.
constexpr double DriftTolerance = 1e-12;

double DriftX(TFigur& figure, double x) {
  return x - figure.XPosition();
}
double DriftY(TFigur& figure, double y) {
  return y - figure.YPosition();
}
}  // namespace

using TriangleTest = FigureScreen;

TEST_F(TriangleTest, EachDrawingLeavesThePenUpAndLeftByAFixedShift) {
  for (const double size : {20.0, 100.0, 180.0}) {
    SCOPED_TRACE(size);
    auto triangle = Construct<TProbeTriangle>(200.0, 400.0, size);
    EXPECT_EQ(triangle->Heading(), 0.0);
    const double drift = DriftPerSize * size;
    EXPECT_NEAR(DriftX(*triangle, 200), drift, DriftTolerance);
    EXPECT_NEAR(DriftY(*triangle, 400), drift, DriftTolerance);
  }
}

TEST_F(TriangleTest, MoveToStartsAfreshAndMoveByCarriesTheShift) {
  auto triangle = Construct<TProbeTriangle>(200.0, 400.0, 100.0);
  const double createdX = triangle->XPosition(), createdY = triangle->YPosition();
  const auto created = Picture();

  triangle->MoveTo(200, 400);
  EXPECT_EQ(triangle->XPosition(), createdX);
  EXPECT_EQ(triangle->YPosition(), createdY);
  EXPECT_TRUE(SamePicture(Picture(), created));

  // There and back: each MoveBy starts where the last drawing left the pen and its own drawing
  // adds a shift, so two shifts more than after creation; the vertices stay the same pixels.
  triangle->MoveBy(10, 0);
  triangle->MoveBy(-10, 0);
  EXPECT_EQ(triangle->Heading(), 0.0);
  EXPECT_NEAR(DriftX(*triangle, 200), 3 * DriftPerSize * 100, DriftTolerance);
  EXPECT_NEAR(DriftY(*triangle, 400), 3 * DriftPerSize * 100, DriftTolerance);
  EXPECT_LT(triangle->XPosition(), createdX);
  EXPECT_LT(triangle->YPosition(), createdY);
  // Hidden at (210, 400), the triangle left its right angle's pixel there, on the bottom leg of
  // its drawing back at (200, 400): black mixed with black is white.
  TPicture expected = created;
  expected.Pixels[400 * expected.Width + 210] = clWhite;
  EXPECT_TRUE(SamePicture(Picture(), expected));
}

TEST_F(TriangleTest, ShownTriangleHasItsRightAngleButLacksItsTips) {
  auto triangle = TDreieck::Create(200, 400, 100);
  EXPECT_EQ(Pixel(200, 400), clBlack);
  EXPECT_EQ(Pixel(300, 400), clWhite);
  EXPECT_EQ(Pixel(200, 300), clWhite);
  // The sides next to each corner.
  EXPECT_EQ(Pixel(201, 400), clBlack);
  EXPECT_EQ(Pixel(299, 400), clBlack);
  EXPECT_EQ(Pixel(200, 399), clBlack);
  EXPECT_EQ(Pixel(200, 301), clBlack);
  EXPECT_EQ(Pixel(250, 350), clBlack);
  EXPECT_EQ(Pixel(250, 351), clWhite);
}

TEST_F(TriangleTest, HiddenTriangleLeavesItsLastColourAtTheRightAngle) {
  auto triangle = TDreieck::Create(200, 400, 100);
  triangle->Highlight();
  triangle->SetColor(clRed);
  triangle.reset();
  EXPECT_EQ(Pixel(200, 400), clRed);
  EXPECT_EQ(NonWhitePixels(), 1);
}

TEST_F(TriangleTest, CornersAreSetWhateverTheyHeldBefore) {
  Surface().Row(400)[300] = clBlue;
  Surface().Row(300)[200] = clBlue;
  Surface().Row(400)[200] = clBlue;
  auto triangle = TDreieck::Create(200, 400, 100);
  EXPECT_EQ(Pixel(200, 400), clBlack);
  EXPECT_EQ(Pixel(300, 400), clWhite);
  EXPECT_EQ(Pixel(200, 300), clWhite);
}
