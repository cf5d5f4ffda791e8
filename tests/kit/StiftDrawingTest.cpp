// The pen's shapes and texts: which box reaches the canvas, the pen's state around a shape,
// toggling twice, and the text rules (control characters, the advance, the background under the
// corner).
#include <cmath>
#include <string>
#include <vector>

#include "PenFixture.h"

namespace {

// The pixels of the whole window, to compare before and after.
std::vector<TColor> Pixels(const TSurface& surface) {
  // The pixels are copied row by row from the top, so a result stays as it was while the surface
  // is drawn on, and two results of one window compare pixel by pixel.
  std::vector<TColor> pixels;
  for (std::int32_t y = 0; y < surface.Height(); ++y)
    pixels.insert(pixels.end(), surface.Row(y), surface.Row(y) + surface.Width());
  return pixels;
}

TEST_F(PenTest, ShapesAreDrawnInTheirTruncatedBoxes) {
  auto circle = NewStift();
  circle->MoveTo(100.7, 100.2);
  circle->DrawCircle(50);
  // The right and bottom sides are exclusive. Across, 100.7 - 50 = 50.7 gives 50 and 100.7 + 50 =
  // 150.7 gives 150.
  EXPECT_EQ(InkBounds(Surface()), (TRect{50, 50, 150, 150}));
  // Repainting wipes the drawing, so the next InkBounds measures the next shape alone.
  ScreenForm->Repaint();

  auto rectangle = NewStift();
  rectangle->MoveTo(400, 50);
  rectangle->DrawRectangle(150, 50);
  EXPECT_EQ(InkBounds(Surface()), (TRect{400, 50, 550, 100}));
  ScreenForm->Repaint();

  // Towards zero: 10.9 gives 10, and -0.5 + 20.9 = 20.4 gives 20.
  rectangle->MoveTo(10.9, -0.5);
  // The sum is truncated, not its parts: 10.9 + 9.3 = 20.2 gives 20, where 10 + 9 would give 19.
  rectangle->DrawRectangle(9.3, 20.9);
  EXPECT_EQ(InkBounds(Surface()), (TRect{10, 0, 20, 20}));
  // The position does not change.
  EXPECT_EQ(rectangle->XPosition(), 10.9);
  EXPECT_EQ(rectangle->YPosition(), -0.5);
}

TEST_F(PenTest, ShapeSidesAreSummedInExtendedPrecisionBeforeTruncation) {
  // Just below 64, plus 36: a double sum rounds up to 100, the extended one stays below it.
  const double x = std::nextafter(64.0, 0.0);
  auto pen = NewStift();
  pen->MoveTo(x, 100);
  // The exact right side is 100 - 2^-47. Doubles near there are 2^-46 apart, so a double sum ties
  // and rounds to 100, making the box one pixel too wide; the 64-bit mantissa holds the value,
  // which truncates to 99.
  pen->DrawRectangle(36, 10);
  EXPECT_EQ(InkBounds(Surface()), (TRect{63, 100, 99, 110}));
  ScreenForm->Repaint();
  pen->DrawCircle(36);
  EXPECT_EQ(InkBounds(Surface()), (TRect{27, 64, 99, 136}));
}

TEST_F(PenTest, ShapesFarBeyondTheWindowAreClipped) {
  auto pen = NewBuntstift();
  pen->SetColor(10);
  pen->SetFillPattern(1);
  pen->MoveTo(-1e300, -1e300);
  // The far sides come to infinity and 1e300, so the box covers the whole window and its middle
  // must be filled.
  pen->DrawRectangle(std::numeric_limits<double>::infinity(), 2e300);
  EXPECT_EQ(Pixel(320, 240), clRed);
  ScreenForm->Repaint();
  pen->MoveTo(320, 240);
  pen->DrawCircle(1e300);
  EXPECT_EQ(Pixel(320, 240), clRed);
  // There is no pixel to expect for a radius that is not a number; the call only has to return.
  pen->DrawCircle(std::numeric_limits<double>::quiet_NaN());
}

TEST_F(PenTest, ShapesLeaveThePenUpOrDownAsItWas) {
  auto stift = NewStift();
  stift->DrawRectangle(10, 10);
  EXPECT_FALSE(stift->PenIsDown);
  // A lifted pen carries the background colour in Pen, so a shape has to put its own colour in and
  // this one back afterwards.
  EXPECT_EQ(stift->Pen->Color(), stift->BackgroundColor);
  stift->PenDown();
  stift->DrawCircle(5);
  EXPECT_TRUE(stift->PenIsDown);
  EXPECT_EQ(stift->Pen->Color(), clBlack);
}

// The earlier rectangle lies partly under the toggled shapes, so both coloured and white pixels
// have to come back. Each shape inverts its pixels once per round, and two rounds cancel out even
// where the shapes overlap.
TEST_F(PenTest, ToggledShapesDrawnTwiceLeaveTheWindowAsItWas) {
  auto ink = NewBuntstift();
  ink->SetColor(5);
  ink->MoveTo(90, 90);
  ink->SetFillPattern(1);
  ink->DrawRectangle(60, 40);
  const std::vector<TColor> before = Pixels(Surface());

  auto pen = NewBuntstift();
  pen->Toggle();
  pen->SetColor(1);
  pen->SetLineWidth(3);
  pen->MoveTo(100, 100);
  for (int time = 0; time < 2; ++time) {
    pen->DrawRectangle(80, 30);
    pen->DrawCircle(35);
  }
  EXPECT_EQ(Pixels(Surface()), before);
}

TEST_F(PenTest, TextShowsControlCharactersUpTo28AsBlanks) {
  auto pen = NewStift();
  pen->MoveTo(10, 10);
  // Tab (9) and 0x1c (28) become blanks, while 0x1e (30) is past the limit and stays in both
  // texts. The literal is split because a hex escape would otherwise take the following c as
  // another digit.
  pen->DrawText(
      "a\tb\x1e"
      "c\x1c");
  const std::vector<TColor> drawn = Pixels(Surface());
  // The advance has to be read before the second MoveTo puts the pen back.
  const double advance = pen->XPosition() - 10;
  ScreenForm->Repaint();
  pen->MoveTo(10, 10);
  pen->DrawText(
      "a b\x1e"
      "c ");
  EXPECT_EQ(Pixels(Surface()), drawn);
  EXPECT_EQ(advance, Canvas().TextWidth("a b\x1e"
                                        "c "));
}

TEST_F(PenTest, TextAdvancesThePenWithoutALineAndRestoresItsState) {
  auto pen = NewBuntstift();
  pen->SetColor(10);
  pen->MoveTo(20.25, 30.5);
  pen->PenDown();
  pen->TurnTo(33);
  pen->DrawText("Hallo");
  // The advance is added to the unrounded 20.25 and runs straight across, whatever the heading of
  // 33 degrees.
  EXPECT_EQ(pen->XPosition(), 20.25 + Canvas().TextWidth("Hallo"));
  EXPECT_EQ(pen->YPosition(), 30.5);
  EXPECT_EQ(pen->Heading(), 33);
  EXPECT_TRUE(pen->PenIsDown);
  EXPECT_EQ(pen->Pen->Color(), clRed);
  EXPECT_EQ(pen->Brush->Color(), clRed);
  // Nothing but the text itself, in its cells from the rounded corner.
  const TRect ink = InkBounds(Surface());
  EXPECT_GE(ink.Left, 20);
  // The start at 30.5 is drawn from row 30, as halves round to even.
  EXPECT_GE(ink.Top, 30);
  EXPECT_LE(ink.Right, 20 + Canvas().TextWidth("Hallo"));
  EXPECT_LE(ink.Bottom, 30 + Canvas().TextHeight("Hallo"));
  EXPECT_FALSE(ink.IsEmpty());
}

TEST_F(PenTest, EmptyTextDrawsNothingAndStays) {
  auto pen = NewStift();
  pen->MoveTo(50, 50);
  pen->DrawText("");
  pen->WriteText("");
  EXPECT_EQ(pen->XPosition(), 50);
  EXPECT_TRUE(InkBounds(Surface()).IsEmpty());
}

// Text written over one green pixel at (40, 40): its cells take the colour under their corner.
class TextCellTest : public PenTest {
 protected:
  void GreenDotAt40() {
    auto dot = NewBuntstift();
    dot->SetColor(5);
    dot->MoveTo(40, 40);
    dot->PenDown();
    dot->MoveTo(40, 40);
  }
  // The green pixels of the cells from (40, 40) on.
  int GreenIn(std::int32_t width, std::int32_t height) {
    int green = 0;
    for (std::int32_t y = 40; y < 40 + height; ++y)
      for (std::int32_t x = 40; x < 40 + width; ++x) green += Pixel(x, y) == 0x008000;
    return green;
  }
};

TEST_F(TextCellTest, TextCellsTakeTheColourUnderTheirCorner) {
  // One green pixel at the corner: the whole cell area is filled green, but for the glyphs.
  GreenDotAt40();
  auto pen = NewStift();
  pen->MoveTo(40, 40);
  pen->DrawText("ii");
  const std::int32_t width = Canvas().TextWidth("ii"), height = Canvas().TextHeight("ii");
  EXPECT_GT(GreenIn(width, height), width * height / 2);
  EXPECT_EQ(Pixel(40 + width, 40), clWhite);
}

TEST_F(PenTest, TextSizesAreTheNearestBuiltInOnesAndEachPenKeepsItsOwn) {
  auto pen = NewStift();
  EXPECT_EQ(pen->TextHeight(), 14);
  EXPECT_EQ(pen->TextWidth("Hallo"), Canvas().TextWidth("Hallo"));
  const struct {
    std::int32_t Asked, Height;
  } sizes[] = {{0, 14}, {-3, 14}, {1, 14}, {20, 18}, {30, 32}, {48, 48}, {1000, 48}};
  for (const auto& size : sizes) {
    pen->SetTextSize(size.Asked);
    EXPECT_EQ(pen->TextHeight(), size.Height) << size.Asked;
  }
  // Another pen's text size does not change this one's.
  auto other = NewStift();
  pen->SetTextSize(14);
  const std::int32_t small = pen->TextWidth("Hallo");
  other->SetTextSize(40);
  other->WriteText("Hallo");
  EXPECT_GT(other->TextWidth("Hallo"), 2 * small);
  pen->MoveTo(10, 10);
  pen->WriteText("Hallo");
  EXPECT_EQ(pen->XPosition(), 10 + small);
  // Control characters are measured as the blanks they are drawn as.
  EXPECT_EQ(pen->TextWidth("a\tb"), pen->TextWidth("a b"));
}

TEST_F(TextCellTest, LargeTextTakesTheColourUnderItsCornerInItsWholeCells) {
  // As at the default size: the corner's green fills the cells, the pen moves by the width.
  GreenDotAt40();
  auto pen = NewStift();
  pen->SetTextSize(48);
  pen->MoveTo(40, 40);
  pen->WriteText("Größe");
  const std::int32_t width = pen->TextWidth("Größe"), height = pen->TextHeight();
  EXPECT_EQ(pen->XPosition(), 40 + width);
  EXPECT_EQ(width, pen->TextWidth("Gr\xF6\xDF"
                                  "e"));
  EXPECT_GT(GreenIn(width, height), width * height / 2);
  EXPECT_EQ(Pixel(40 + width, 40), clWhite);
  EXPECT_EQ(Pixel(40, 40 + height), clWhite);
  EXPECT_EQ(Pixel(40 + width - 1, 40 + height - 1), 0x008000);
}

TEST_F(TextCellTest, TextWithAHatchPatternHasNoBackground) {
  GreenDotAt40();
  auto pen = NewBuntstift();
  pen->SetFillPattern(2);
  pen->MoveTo(40, 40);
  pen->DrawText("ii");
  EXPECT_EQ(Pixel(40 + Canvas().TextWidth("ii") - 1, 40 + Canvas().TextHeight("ii") - 1), clWhite);
}

TEST_F(PenTest, TextOfAnErasingPenIsInTheBackgroundColour) {
  auto pen = NewBuntstift();
  pen->SetColor(10);
  pen->Erase();
  pen->MoveTo(10, 10);
  pen->DrawText("WWW");
  EXPECT_EQ(Canvas().Font().Color(), clWhite);
  // White text on a white window leaves no ink, although the pen's own colour was set to red.
  EXPECT_TRUE(InkBounds(Surface()).IsEmpty());
}

TEST_F(PenTest, TextFromOffTheWindowIsDrawnOnTheBackground) {
  // No pixel can be read there: the cells take the pen's background colour.
  auto pen = NewStift();
  pen->MoveTo(-3, 100);
  pen->DrawText("Wm");
  // The advance does not depend on how much of the text was visible.
  EXPECT_EQ(pen->XPosition(), -3 + Canvas().TextWidth("Wm"));
  EXPECT_EQ(Canvas().Brush().Color(), clWhite);
  EXPECT_FALSE(InkBounds(Surface()).IsEmpty());
  pen->MoveTo(1e300, 1e300);
  // A position this far off has no pixel to check; the call only has to return.
  pen->WriteNumber(12.5);
}

}  // namespace
