// Where each outline lies: the circle about its centre, the square and the rectangle to the right
// and down from their corner, the rectangle with its width first; a change of size keeps the
// position and the rectangle's width.
#include "FigureScreen.h"
#include "figures/mTKreis.h"
#include "figures/mTQuadrat.h"
#include "figures/mTRechteck.h"

using Outline = FigureScreen;

TEST_F(Outline, CircleLiesInItsBoundingBox) {
  auto circle = TKreis::Create(100, 100, 50);
  EXPECT_EQ(Pixel(50, 100), clBlack);
  EXPECT_EQ(Pixel(100, 50), clBlack);
  EXPECT_EQ(Pixel(49, 100), clWhite);
  EXPECT_EQ(Pixel(100, 100), clWhite);
  // Right and bottom are left out of the box (50, 50, 150, 150).
  EXPECT_EQ(Pixel(149, 100), clBlack);
  EXPECT_EQ(Pixel(150, 100), clWhite);
  EXPECT_EQ(Pixel(100, 149), clBlack);
  circle->SetSize(20);
  EXPECT_EQ(Pixel(50, 100), clWhite);
  EXPECT_EQ(Pixel(80, 100), clBlack);
  EXPECT_EQ(Pixel(119, 100), clBlack);
}

TEST_F(Outline, SquareGrowsToTheRightAndDown) {
  auto square = TQuadrat::Create(400, 300, 100);
  EXPECT_EQ(Pixel(400, 300), clBlack);
  EXPECT_EQ(Pixel(499, 399), clBlack);
  EXPECT_EQ(Pixel(500, 399), clWhite);
  EXPECT_EQ(Pixel(499, 400), clWhite);
  square->SetSize(40);
  EXPECT_EQ(Pixel(400, 300), clBlack);
  EXPECT_EQ(Pixel(439, 339), clBlack);
  EXPECT_EQ(Pixel(499, 399), clWhite);
}

TEST_F(Outline, RectangleIsWidthWideAndSizeHigh) {
  auto rectangle = TRechteck::Create(400, 50, 50, 150);
  EXPECT_EQ(Pixel(549, 50), clBlack);
  EXPECT_EQ(Pixel(549, 99), clBlack);
  EXPECT_EQ(Pixel(550, 50), clWhite);
  EXPECT_EQ(Pixel(400, 100), clWhite);
  rectangle->SetSize(100);
  EXPECT_EQ(Pixel(400, 99), clBlack);
  EXPECT_EQ(Pixel(400, 149), clBlack);
  EXPECT_EQ(Pixel(549, 149), clBlack);
  EXPECT_EQ(Pixel(550, 149), clWhite);
  EXPECT_EQ(Pixel(450, 99), clWhite) << "the old bottom side is gone";
}

TEST_F(Outline, HighlightDrawsThreePixelsWide) {
  auto square = TQuadrat::Create(400, 300, 100);
  square->Highlight();
  EXPECT_EQ(Pixel(450, 299), clBlack);
  EXPECT_EQ(Pixel(450, 300), clBlack);
  EXPECT_EQ(Pixel(450, 301), clBlack);
  square->Unhighlight();
  EXPECT_EQ(Pixel(450, 299), clWhite);
  EXPECT_EQ(Pixel(450, 300), clBlack);
  EXPECT_EQ(Pixel(450, 301), clWhite);
}
