// The figures' hit tests: real bounds, not drawn pixels, and the triangle's shifted position.
#include <initializer_list>

#include "FigureScreen.h"
#include "figures/mTDreieck.h"
#include "figures/mTKreis.h"
#include "figures/mTQuadrat.h"
#include "figures/mTRechteck.h"

namespace {
struct THit {
  double X;
  double Y;
  bool Inside;
};

// A wrong answer doesn't stop the loop, so one run reports each point that fails.
void ExpectHits(TFigur& figure, std::initializer_list<THit> hits) {
  for (const THit& hit : hits) {
    EXPECT_EQ(figure.Contains(hit.X, hit.Y), hit.Inside) << "at (" << hit.X << ", " << hit.Y << ")";
  }
}

// The triangle at (200, 400) with legs of 100: its bottom leg lies just outside, the left leg
// inside.
const std::initializer_list<THit> TriangleHits{
    {220, 380, true},  {240, 350, true},  {200, 350, true},  {200, 301, true},
    {200, 399, true},  {298, 399, true},  {200, 400, false}, {250, 400, false},
    {300, 400, false}, {199, 350, false}, {260, 350, false}, {230, 401, false},
};
}  // namespace

using HitTest = FigureScreen;

TEST_F(HitTest, CircleCountsPointsStrictlyInside) {
  auto circle = TKreis::Create(100, 100, 50);
  // With radius 50 the limit is 50 squared, 2500: (135, 135) gives 35² + 35² = 2450 and is inside,
  // (136, 135) gives 36² + 35² = 2521 and is not. (150, 100) lies at exactly 50 and counts as
  // outside.
  ExpectHits(*circle, {{100, 100, true},
                       {149, 100, true},
                       {135, 135, true},
                       {100, 51, true},
                       {50, 100, false},
                       {150, 100, false},
                       {136, 135, false},
                       {100, 150, false}});
}

TEST_F(HitTest, CircleOfSizeZeroContainsNotEvenItsCentre) {
  auto circle = TKreis::Create(100, 100, 0);
  // The centre is at distance 0, which is not less than a radius of 0.
  ExpectHits(*circle, {{100, 100, false}, {100.5, 100, false}});
  // Any other size, a negative one too, holds the centre.
  circle->SetSize(-50);
  ExpectHits(*circle, {{100, 100, true}, {149, 100, true}, {150, 100, false}});
}

TEST_F(HitTest, SquareCountsAllFourSides) {
  auto square = TQuadrat::Create(400, 300, 100);
  // (500, 400) is a hit although the drawn outline ends at pixel (499, 399).
  ExpectHits(*square, {{400, 300, true},
                       {500, 400, true},
                       {500, 300, true},
                       {450, 400, true},
                       {501, 400, false},
                       {399, 350, false},
                       {450, 299, false},
                       {450, 401, false}});
}

TEST_F(HitTest, RectangleTestsItsOwnWidthAndKeepsItWhenResized) {
  auto rectangle = TRechteck::Create(400, 50, 50, 150);
  // The width 150 reaches to x = 550, the size 50 only to y = 100.
  ExpectHits(
      *rectangle,
      {{550, 100, true}, {400, 50, true}, {551, 100, false}, {450, 101, false}, {450, 150, false}});
  rectangle->SetSize(100);
  // The bottom side is now at 50 + 100 = 150, so (450, 150) turns from a miss into a hit, while x
  // = 551 is still outside.
  ExpectHits(*rectangle, {{450, 150, true}, {550, 150, true}, {551, 100, false}});
}

TEST_F(HitTest, RealBoundsNotTruncatedPixels) {
  auto square = TQuadrat::Create(10.5, 20.5, 10.25);
  // The far sides are at 10.5 + 10.25 = 20.75 and 20.5 + 10.25 = 30.75. These numbers have exact
  // binary forms, so the points on the sides don't depend on rounding.
  ExpectHits(*square, {{10.5, 20.5, true},
                       {20.75, 30.75, true},
                       {10.4, 25, false},
                       {20.8, 25, false},
                       {15, 30.8, false}});
}

TEST_F(HitTest, TriangleLiesAboveItsBottomLeg) {
  auto triangle = TDreieck::Create(200, 400, 100);
  ExpectHits(*triangle, TriangleHits);
}

TEST_F(HitTest, TriangleMovedThereAndBackAnswersAsBefore) {
  auto triangle = TDreieck::Create(200, 400, 100);
  triangle->MoveBy(10, 0);
  triangle->MoveBy(-10, 0);
  // Both moves redraw and shift the pen a little further up and left, so the left leg stays inside
  // and the bottom leg outside.
  ExpectHits(*triangle, TriangleHits);
  triangle->MoveTo(200, 400);
  ExpectHits(*triangle, TriangleHits);
}
