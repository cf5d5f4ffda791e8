// The coloured pen: colour numbers, fill patterns in normal and erase mode, line widths.
#include <vector>

#include "PenFixture.h"

namespace {

TEST(ColorFromNumberTest, NumberedColoursAndEverythingElseAsItself) {
  const std::vector<TColor> numbered = {0x000000, 0xFF0000, 0xFFFF00, 0x008080, 0x808080,
                                        0x008000, 0xC0C0C0, 0xFF00FF, 0x04BAF0, 0xFF00FF,
                                        0x0000FF, 0xFFFFFF, 0x00FFFF};
  for (std::int32_t n = 0; n <= 12; ++n) EXPECT_EQ(ColorFromNumber(n), numbered[n]) << n;
  EXPECT_EQ(ColorFromNumber(13), 13u);
  EXPECT_EQ(ColorFromNumber(310000), ColorFromNumber(8));
  EXPECT_EQ(ColorFromNumber(0x0000FF), clRed);
  EXPECT_EQ(ColorFromNumber(-1), 0xFFFFFFFFu);
}

TEST_F(PenTest, NewColouredPenIsNormalBlackWithoutFill) {
  auto pen = NewBuntstift();
  EXPECT_EQ(pen->Mode, dmNormal);
  EXPECT_FALSE(pen->PenIsDown);
  EXPECT_EQ(pen->Color, clBlack);
  EXPECT_EQ(pen->FillColor, clBlack);
  EXPECT_EQ(pen->Pen->Color(), clBlack);
  EXPECT_EQ(pen->Pen->Width(), 1);
  EXPECT_EQ(pen->Pen->Mode(), pmCopy);
  EXPECT_EQ(pen->BrushStyle, bsClear);
  EXPECT_EQ(pen->Brush->Style(), bsClear);
  EXPECT_EQ(pen->Brush->Color(), clWhite);
  EXPECT_EQ(Canvas().Font().Color(), clBlack);
}

TEST_F(PenTest, SetColorSetsLinesFillAndTheSharedFont) {
  auto pen = NewBuntstift();
  pen->SetColor(5);
  for (TColor c : {pen->Color, pen->Pen->Color(), pen->FillColor, pen->Brush->Color(),
                   Canvas().Font().Color()})
    EXPECT_EQ(c, 0x008000u);
  pen->SetColor(13);
  EXPECT_EQ(pen->Color, 13u);
  auto other = NewBuntstift();
  other->SetColor(7);
  EXPECT_EQ(Canvas().Font().Color(), 0xFF00FFu);
}

TEST_F(PenTest, FillPatternsChooseTheBrushStyle) {
  struct TCase {
    std::int32_t Pattern;
    TBrushStyle Style;
  };
  auto pen = NewBuntstift();
  pen->SetColor(10);
  for (const TCase& c :
       {TCase{1, bsSolid}, TCase{2, bsCross}, TCase{3, bsBDiagonal}, TCase{4, bsHorizontal},
        TCase{0, bsClear}, TCase{5, bsClear}, TCase{-1, bsClear}}) {
    pen->SetFillPattern(c.Pattern);
    EXPECT_EQ(pen->BrushStyle, c.Style) << c.Pattern;
    EXPECT_EQ(pen->Brush->Style(), c.Style) << c.Pattern;
    EXPECT_EQ(pen->Brush->Color(), c.Style == bsClear ? clWhite : clRed) << c.Pattern;
  }
}

TEST_F(PenTest, SolidFillIsTheDrawingColourNormallyAndTheBackgroundWhenErasing) {
  auto pen = NewBuntstift();
  pen->SetColor(10);
  pen->SetFillPattern(1);
  pen->MoveTo(100, 100);
  pen->DrawRectangle(40, 30);
  EXPECT_EQ(Pixel(120, 115), clRed);
  pen->Erase();
  pen->DrawRectangle(40, 30);
  EXPECT_TRUE(InkBounds(Surface()).IsEmpty());
  // Back to normal, the fill is the drawing colour again.
  pen->Normal();
  pen->DrawCircle(10);
  EXPECT_EQ(Pixel(100, 100), clRed);
}

TEST_F(PenTest, ClearFillDrawsTheOutlineOnlyEvenThoughThePensBrushTurnedSolid) {
  auto pen = NewBuntstift();
  pen->SetColor(10);
  pen->SetFillPattern(5);
  pen->Normal();  // the own brush is solid red now; shapes still follow BrushStyle
  EXPECT_EQ(pen->Brush->Style(), bsSolid);
  pen->MoveTo(100, 100);
  pen->DrawCircle(30);
  EXPECT_EQ(Pixel(100, 100), clWhite);
  EXPECT_EQ(InkBounds(Surface()), (TRect{70, 70, 130, 130}));
  pen->Erase();
  pen->DrawCircle(30);
  EXPECT_TRUE(InkBounds(Surface()).IsEmpty());
}

TEST_F(PenTest, SetColorWhileErasingDrawsInTheNewColourUntilThePenIsLoweredAgain) {
  auto pen = NewBuntstift();
  pen->Erase();
  pen->MoveTo(10, 10);
  pen->PenDown();
  pen->SetColor(10);
  pen->MoveTo(20, 10);
  EXPECT_EQ(Pixel(20, 10), clRed);
  pen->PenDown();
  EXPECT_EQ(pen->Pen->Color(), clWhite);
  pen->SetColor(1);
  pen->DrawRectangle(5, 5);
  EXPECT_EQ(pen->Pen->Color(), clWhite);
}

TEST_F(PenTest, LineWidthsAndNegativeOnesThatThePenIgnores) {
  auto pen = NewBuntstift();
  pen->SetLineWidth(3);
  EXPECT_EQ(pen->LineWidth, 3);
  EXPECT_EQ(pen->Pen->Width(), 3);
  pen->MoveTo(50, 50);
  pen->PenDown();
  pen->MoveTo(150, 50);
  EXPECT_EQ(Pixel(100, 49), clBlack);
  EXPECT_EQ(Pixel(100, 51), clBlack);
  pen->SetLineWidth(-1);
  EXPECT_EQ(pen->LineWidth, -1);
  EXPECT_EQ(pen->Pen->Width(), 3);
  // The mode switches apply LineWidth again, and the pen still ignores it.
  pen->Toggle();
  pen->Normal();
  EXPECT_EQ(pen->Pen->Width(), 3);
  pen->SetPenWidth(1);
  pen->Erase();
  EXPECT_EQ(pen->Pen->Width(), 1);
}

}  // namespace
