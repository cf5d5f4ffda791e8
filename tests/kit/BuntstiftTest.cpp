// The coloured pen: colour numbers and values, fill patterns in normal and erase mode, line
// widths, and filled outlines.
#include <climits>
#include <functional>
#include <vector>

#include "platform/raster/Raster.h"

#include "PenFixture.h"

namespace {

TEST(ColorFromNumberTest, NumberedColoursAndEverythingElseAsItself) {
  // The index is the colour number. Values hold red in the lowest byte, so number 10, 0x0000FF, is
  // red and number 1, 0xFF0000, is blue; 7 and 9 share one value.
  const std::vector<TColor> numbered = {0x000000, 0xFF0000, 0xFFFF00, 0x008080, 0x808080,
                                        0x008000, 0xC0C0C0, 0xFF00FF, 0x04BAF0, 0xFF00FF,
                                        0x0000FF, 0xFFFFFF, 0x00FFFF};
  for (std::int32_t n = 0; n <= 12; ++n) EXPECT_EQ(ColorFromNumber(n), numbered[n]) << n;
  EXPECT_EQ(ColorFromNumber(13), 13u);
  // 310000 is 0x04BAF0, the very value of number 8, and comes back as itself.
  EXPECT_EQ(ColorFromNumber(310000), ColorFromNumber(8));
  EXPECT_EQ(ColorFromNumber(0x0000FF), clRed);
  // TColor is unsigned, so -1 turns into the value with all 32 bits set.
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

// The font belongs to the canvas and not to the pen, so the last pen to set a colour decides it
// for all of them.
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
  // One pen goes through all the patterns, the clear ones last, so each has to replace the style
  // before it. Numbers outside 1 to 4 give bsClear, which also turns the brush white although the
  // drawing colour is red.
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
  // The pen still stands at (100, 100), so this rectangle covers the first one exactly and has to
  // wipe both its outline and its fill.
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
  // Radius 30 about (100, 100) gives 70 to 130; right and bottom are exclusive, so the last inked
  // pixel is at 129.
  EXPECT_EQ(InkBounds(Surface()), (TRect{70, 70, 130, 130}));
  pen->Erase();
  pen->DrawCircle(30);
  EXPECT_TRUE(InkBounds(Surface()).IsEmpty());
}

// SetColor writes straight to the canvas pen and so replaces the white of the erase mode. PenDown,
// and the shapes as well, apply the mode's colour again.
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
  // Puts blue into the canvas pen, so that the check after the rectangle shows the rectangle
  // itself bringing white back.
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
  // LineWidth keeps what it was given, while the canvas pen stays at its last valid width.
  EXPECT_EQ(pen->LineWidth, -1);
  EXPECT_EQ(pen->Pen->Width(), 3);
  // The mode switches apply LineWidth again, and the pen still ignores it.
  pen->Toggle();
  pen->Normal();
  EXPECT_EQ(pen->Pen->Width(), 3);
  pen->SetPenWidth(1);
  // Switching the mode must not bring the earlier width of 3 back.
  pen->Erase();
  EXPECT_EQ(pen->Pen->Width(), 1);
}

// ---- Colours by value ----

TEST_F(PenTest, ColorFromRGBClampsEachPart) {
  struct TCase {
    std::int32_t Red, Green, Blue;
    TColor Color;
  };
  // Each part is limited to 0 to 255 before the parts are joined: (-5, 300, 256) becomes (0, 255,
  // 255), which is 0xFFFF00. (1, 2, 3) shows the byte order, red lowest.
  for (const TCase& c : {TCase{255, 128, 0, 0x0080FF}, TCase{0, 0, 0, clBlack},
                         TCase{255, 255, 255, clWhite}, TCase{1, 2, 3, 0x030201},
                         TCase{-5, 300, 256, 0xFFFF00}, TCase{INT32_MIN, INT32_MAX, 0, 0x00FF00}})
    EXPECT_EQ(ColorFromRGB(c.Red, c.Green, c.Blue), c.Color) << c.Red << " " << c.Green;
}

// A colour constant at file scope is made before the kit starts and before any window.
const TColor Orange = ColorFromRGB(255, 128, 0);

class ColorFromRGBBeforeTheScreen : public KitTest {};

TEST_F(ColorFromRGBBeforeTheScreen, OnlyComputes) {
  EXPECT_EQ(Orange, 0x0080FFu);
  // An unchanged pump count shows that the call doesn't go through the backend's event handling,
  // as it must not when there is no window yet.
  const std::int64_t pumps = backend_->PumpCount();
  EXPECT_EQ(ColorFromRGB(0, 0, 255), clBlue);
  EXPECT_EQ(backend_->PumpCount(), pumps);
}

TEST_F(PenTest, SetColorValueReachesTheValuesThatAreColourNumbersToSetColor) {
  auto pen = NewBuntstift();
  // SetColor would look the small values up, 5 giving 0x008000; SetColorValue has to keep 5 as the
  // almost black 0x000005.
  for (const TColor value : {TColor{1}, TColor{5}, TColor{12}, TColor{0}, TColor{0x0080FF}}) {
    pen->SetColorValue(value);
    for (TColor c : {pen->Color, pen->Pen->Color(), pen->FillColor, pen->Brush->Color(),
                     Canvas().Font().Color()})
      EXPECT_EQ(c, value);
  }
  pen->MoveTo(10, 10);
  pen->PenDown();
  pen->SetColorValue(5);
  pen->MoveTo(20, 10);
  EXPECT_EQ(Pixel(15, 10), 5u);
}

// ---- Filled outlines ----

class FillTest : public PenTest {
 protected:
  // The pen goes round the outline, up or down as it is, between BeginFill and EndFill.
  static void FillRound(Buntstift& pen, const std::vector<TPoint>& outline) {
    // The move comes before BeginFill because the outline starts where the pen stands at that
    // call. No move leads back to the first point: EndFill closes the outline.
    pen.MoveTo(outline.front().X, outline.front().Y);
    pen.BeginFill();
    for (std::size_t i = 1; i < outline.size(); ++i) pen.MoveTo(outline[i].X, outline[i].Y);
    pen.EndFill();
  }
  // What the rasteriser fills of the outline on a white window.
  static std::vector<TColor> FilledAlone(const std::vector<TPoint>& outline, TColor color,
                                         TBrushStyle style) {
    // The size has to equal the window's, since the tests compare the two pixel lists as a whole.
    TSurface expected(640, 480);
    FillPolygon(expected, outline, pmCopy, {color, style});
    return Pixels(expected);
  }
  std::vector<TColor> Window() { return Pixels(Surface()); }

  // Copies the rows into one list, so that a single comparison covers the whole window.
  static std::vector<TColor> Pixels(const TSurface& s) {
    std::vector<TColor> pixels;
    for (std::int32_t y = 0; y < s.Height(); ++y)
      pixels.insert(pixels.end(), s.Row(y), s.Row(y) + s.Width());
    return pixels;
  }
};

// Points upwards, as y grows downwards: the base is at 100 and the tip at 40.
const std::vector<TPoint> Roof = {{100, 100}, {200, 100}, {150, 40}};

TEST_F(FillTest, EndFillFillsTheOutlineTheMovesMadeWithThePatternAndColour) {
  auto pen = NewBuntstift();
  pen->SetColor(10);
  for (const auto& [pattern, style] : {std::pair{1, bsSolid}, std::pair{2, bsCross},
                                       std::pair{3, bsBDiagonal}, std::pair{4, bsHorizontal}}) {
    // Without this the solid fill of the first round would show through the gaps of the later
    // patterns.
    Surface().Fill(clWhite);
    pen->SetFillPattern(pattern);
    FillRound(*pen, Roof);
    EXPECT_EQ(Window(), FilledAlone(Roof, clRed, style)) << pattern;
  }
  // The pen ends where its last move took it.
  EXPECT_EQ(pen->XPosition(), 150);
  // This is the outline's third corner: the closing side belongs to the fill and doesn't move the
  // pen.
  EXPECT_EQ(pen->YPosition(), 40);
}

TEST_F(FillTest, CornerCasesFillNothing) {
  auto pen = NewBuntstift();
  pen->SetColor(10);
  pen->SetFillPattern(1);
  // The cases run in this order on one pen that is never lowered, so any ink comes from a fill. A
  // case that changes the pen has to put it back for those after it.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"EndFill without BeginFill", [&] { pen->EndFill(); }},
      {"no move",
       [&] {
         FillRound(*pen, {{50, 50}});
       }},
      {"one move",
       [&] {
         FillRound(*pen, {{50, 50}, {90, 90}});
       }},
      {"moves on one line",
       [&] {
         FillRound(*pen, {{50, 50}, {90, 90}, {70, 70}});
       }},
      {"moves to where it stands",
       [&] {
         FillRound(*pen, {{50, 50}, {50, 50}, {50, 50}});
       }},
      {"EndFill twice",
       [&] {
         FillRound(*pen, {{400, 400}, {450, 400}, {420, 450}});
         // The first EndFill really paints this triangle; wiping it leaves only the second call to
         // be judged.
         Surface().Fill(clWhite);
         pen->EndFill();
       }},
      {"far off",
       [&] {
         // These coordinates are far beyond the 32-bit range. The outline does enclose an area,
         // but all of it lies to the left of the window.
         pen->MoveTo(-1e12, 5);
         pen->BeginFill();
         pen->MoveTo(-1e11, 5);
         pen->MoveTo(-1e11, 300);
         pen->EndFill();
       }},
      {"no fill pattern",
       [&] {
         pen->SetFillPattern(0);
         FillRound(*pen, Roof);
         pen->SetFillPattern(1);
       }},
  };
  for (const auto& [name, fill] : cases) {
    fill();
    // The window isn't wiped between cases, so the first name reported is the one to look at;
    // later ones may only see its ink.
    EXPECT_EQ(InkBounds(Surface()), TRect{}) << name;
  }
}

TEST_F(FillTest, MovesWithThePenUpCountAndTheOutlineClosesItself) {
  auto pen = NewBuntstift();
  pen->SetColor(10);
  pen->SetFillPattern(1);
  // A square outlined on three sides with the pen down and one with it up: the fill is the
  // whole square, over the outline's inner pixels, and the fourth side is never drawn.
  pen->MoveTo(100, 100);
  pen->PenDown();
  pen->BeginFill();
  pen->MoveTo(200, 100);
  pen->MoveTo(200, 200);
  pen->PenUp();
  // Adds the corner (100, 200) without drawing the bottom side; EndFill then closes the outline
  // from there up to (100, 100).
  pen->MoveTo(100, 200);
  pen->PenDown();
  pen->EndFill();
  // Right and bottom are exclusive, so the ink ends at pixel 200. The line down the right side
  // reaches (200, 200), while the fill leaves row 200 out, as the white pixel at (150, 200) shows.
  EXPECT_EQ(InkBounds(Surface()), (TRect{100, 100, 201, 201}));
  EXPECT_EQ(Pixel(150, 150), clRed);
  EXPECT_EQ(Pixel(200, 150), clRed);
  EXPECT_EQ(Pixel(100, 150), clRed);  // filled, though no line went there
  EXPECT_EQ(Pixel(150, 200), clWhite);
}

TEST_F(FillTest, ASecondBeginFillStartsTheOutlineAnew) {
  auto pen = NewBuntstift();
  pen->SetFillPattern(1);
  pen->SetColor(10);
  pen->MoveTo(10, 400);
  pen->BeginFill();
  pen->MoveTo(60, 400);
  // Belongs to the outline being dropped, but it also brings the pen to the place where the second
  // BeginFill starts.
  pen->MoveTo(Roof[0].X, Roof[0].Y);
  pen->BeginFill();
  pen->MoveTo(Roof[1].X, Roof[1].Y);
  pen->MoveTo(Roof[2].X, Roof[2].Y);
  pen->EndFill();
  EXPECT_EQ(Window(), FilledAlone(Roof, clRed, bsSolid));
}

TEST_F(FillTest, CrossingOutlinesLeaveWhatIsCoveredTwiceEmpty) {
  auto pen = NewBuntstift();
  pen->SetFillPattern(1);
  pen->SetColor(10);
  // A star in five strokes of 144 degrees from its top point.
  pen->MoveTo(300, 100);
  pen->TurnTo(-72);
  pen->BeginFill();
  // Five turns of 144 degrees make 720, twice round, which brings the pen back to the top point
  // and encloses the middle twice. The strokes run from (300, 100) to about (362, 290), (200,
  // 173), (400, 173), (238, 290) and back.
  for (int i = 0; i < 5; ++i) {
    pen->Forward(200);
    pen->TurnBy(-144);
  }
  pen->EndFill();
  EXPECT_EQ(Pixel(300, 205), clWhite);  // the middle, covered twice
  EXPECT_EQ(Pixel(300, 110), clRed);    // the top point
  EXPECT_EQ(Pixel(215, 175), clRed);    // the left point
}

TEST_F(FillTest, ToggledFillDrawnTwiceGivesEveryPixelBack) {
  auto pen = NewBuntstift();
  pen->SetColor(1);
  pen->SetFillPattern(1);
  pen->MoveTo(0, 0);
  pen->DrawRectangle(640, 240);  // half the window blue, so that the fill crosses two colours
  pen->SetColorValue(ColorFromRGB(200, 30, 90));
  pen->Toggle();
  const std::vector<TColor> before = Window();
  // Reaches from y = 60 to 300, across the border between blue and white at 240.
  const std::vector<TPoint> house = {{100, 300}, {100, 150}, {200, 60}, {300, 150}, {300, 300}};
  for (const std::int32_t pattern : {1, 2, 3, 4}) {
    pen->SetFillPattern(pattern);
    FillRound(*pen, house);
    // Makes sure that the first fill changed something; a fill that did nothing would pass the
    // check after the second.
    EXPECT_NE(Window(), before) << pattern;
    FillRound(*pen, house);
    EXPECT_EQ(Window(), before) << pattern;
  }
}

TEST_F(FillTest, ErasingFillsInTheBackgroundColourEvenAfterSetColor) {
  auto pen = NewBuntstift();
  pen->SetColor(10);
  pen->SetFillPattern(1);
  pen->MoveTo(0, 0);
  pen->DrawRectangle(640, 480);
  pen->Erase();
  pen->SetColor(1);  // gives the brush the pen's colour: an erasing rectangle would paint blue
  FillRound(*pen, Roof);
  // The black fill serves only as a mask: where it is black the window should have been erased to
  // white, and elsewhere the red rectangle should be untouched.
  std::vector<TColor> expected = FilledAlone(Roof, clBlack, bsSolid);
  for (TColor& c : expected) c = c == clBlack ? clWhite : clRed;
  EXPECT_EQ(Window(), expected);
}

}  // namespace
