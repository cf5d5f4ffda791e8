// The turtle pen: creation, headings, moves with their whole pixels, and the mode switches.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "PenFixture.h"

namespace {

// The ends of the 32-bit pixel range, where positions too far off are held.
constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();

// The pen's settings exist twice, in its own fields and in the Pen and Brush it draws with, and
// both must agree from the start. Pen is black here although the pen is lifted; PenUp is what
// later puts the background colour there.
TEST_F(PenTest, NewPenIsLiftedNormalBlackWithAClearWhiteBrush) {
  auto stift = NewStift();
  EXPECT_FALSE(stift->PenIsDown);
  EXPECT_EQ(stift->Mode, dmNormal);
  EXPECT_EQ(stift->Color, clBlack);
  EXPECT_EQ(stift->BackgroundColor, clWhite);
  EXPECT_EQ(stift->LineWidth, 1);
  EXPECT_EQ(stift->BrushStyle, bsClear);
  EXPECT_EQ(stift->Pen->Color(), clBlack);
  EXPECT_EQ(stift->Pen->Width(), 1);
  EXPECT_EQ(stift->Pen->Mode(), pmCopy);
  EXPECT_EQ(stift->Brush->Style(), bsClear);
  EXPECT_EQ(stift->Brush->Color(), clWhite);
  EXPECT_EQ(stift->XPosition(), 0);
  EXPECT_EQ(stift->YPosition(), 0);
  EXPECT_EQ(stift->Heading(), 0);
  EXPECT_EQ(Canvas().PenPos(), (TPoint{0, 0}));
}

// A coloured pen that notes what its Normal sees.
struct TNormalProbe : Buntstift {
  void Normal() override {
    // The colour is noted before the base method runs, so it is the value creation had left at
    // that moment.
    fillColorsSeen.push_back(FillColor);
    Buntstift::Normal();
  }
  std::vector<TColor> fillColorsSeen;
};

TEST_F(PenTest, CreationEndsInTheConcretePensNormal) {
  // The key is queued before the pen exists, so only creation itself can have delivered it.
  Type("a");
  TOwned<TNormalProbe> probe = Construct<TNormalProbe>();
  // Reached once, through the virtual table, before SetColor gave FillColor its value.
  EXPECT_EQ(probe->fillColorsSeen, std::vector<TColor>{0});
  // ... and it pumped the messages.
  EXPECT_EQ(TakeCodes(), "a");
}

TEST_F(PenTest, EveryOperationFirstLetsTheWindowDeliverItsInput) {
  auto pen = NewBuntstift();
  // The order matters at the end: EndFill follows its BeginFill, and Release comes last because it
  // frees the pen the other entries use through their captured reference.
  const std::vector<std::pair<const char*, std::function<void()>>> operations = {
      {"DrawText", [&] { pen->DrawText("t"); }},
      {"Forward", [&] { pen->Forward(1); }},
      {"MoveTo", [&] { pen->MoveTo(1, 1); }},
      {"TurnBy", [&] { pen->TurnBy(1); }},
      {"TurnTo", [&] { pen->TurnTo(1); }},
      {"PenDown", [&] { pen->PenDown(); }},
      {"PenUp", [&] { pen->PenUp(); }},
      {"Normal", [&] { pen->Normal(); }},
      {"Erase", [&] { pen->Erase(); }},
      {"Toggle", [&] { pen->Toggle(); }},
      {"DrawRectangle", [&] { pen->DrawRectangle(2, 2); }},
      {"DrawCircle", [&] { pen->DrawCircle(2); }},
      {"XPosition", [&] { pen->XPosition(); }},
      {"YPosition", [&] { pen->YPosition(); }},
      {"Heading", [&] { pen->Heading(); }},
      {"WriteText", [&] { pen->WriteText("t"); }},
      {"WriteNumber", [&] { pen->WriteNumber(1); }},
      {"SetColor", [&] { pen->SetColor(1); }},
      {"SetLineWidth", [&] { pen->SetLineWidth(1); }},
      {"SetPenWidth", [&] { pen->SetPenWidth(1); }},
      {"SetFillPattern", [&] { pen->SetFillPattern(1); }},
      {"SetColorValue", [&] { pen->SetColorValue(1); }},
      {"BeginFill", [&] { pen->BeginFill(); }},
      {"EndFill", [&] { pen->EndFill(); }},
      {"ColorFromRGB", [&] { ColorFromRGB(1, 2, 3); }},
      {"Release", [&] { pen.reset(); }},
  };
  for (const auto& [name, operation] : operations) {
    // One key is queued for each operation and taken out again after it, so a key that is not
    // delivered is blamed on the operation named in the message.
    Type("k");
    operation();
    EXPECT_EQ(TakeCodes(), "k") << name;
  }
}

TEST_F(PenTest, PenBeforeTheWindowShowsTheErrorBoxAndEndsTheRun) {
  Restart({640, 480});
  LogToStderr();
  // Ending with code 0 and the logged box is told apart from a Create that returns, which would
  // print "went on" and end with code 3.
  EXPECT_EXIT(
      {
        Stift::Create();
        std::fputs("went on\n", stderr);
        std::exit(3);
      },
      ::testing::ExitedWithCode(0),
      "\\[box kind=1 caption=Fehler .*\\] Ein Stift wurde OHNE oder VOR dem Bildschirm "
      "initialisiert\\.\n\\[ended\\]");
}

TEST_F(PenTest, TurnByKeepsTheHeadingBelow360AndTurnToSetsItAsGiven) {
  struct TCase {
    double From, By, To;
  };
  // Only headings of 360 or more are reduced: 359 + 1 gives 0 and 725 gives 5, but -30 and -710
  // stay negative. In the last row 1000010.25 leaves 290.25.
  for (const TCase& c : {TCase{270, 90, 0}, TCase{0, 725, 5}, TCase{0, -30, -30}, TCase{359, 1, 0},
                         TCase{-720, 10, -710}, TCase{0, 359.5, 359.5},
                         TCase{10, 1e6 + 0.25, std::fmod(1e6 + 10.25, 360)}}) {
    auto stift = NewStift();
    stift->TurnTo(c.From);
    stift->TurnBy(c.By);
    EXPECT_EQ(stift->Heading(), c.To) << c.From << " + " << c.By;
  }
  auto stift = NewStift();
  stift->TurnTo(400);
  // TurnTo does not reduce at all, so a heading of 360 or more can stand until the next TurnBy.
  EXPECT_EQ(stift->Heading(), 400);
}

TEST_F(PenTest, TurnByGivesWhatSubtracting360UntilBelowGivesBelow2To56) {
  auto stift = NewStift();
  // The fixed seed gives the same headings in every run.
  std::mt19937_64 random(11);
  for (int i = 0; i < 2000; ++i) {
    // The top 53 random bits fill a double's mantissa, giving a value from 0 up to but not
    // including 1. Scaled to 200000, a heading takes at most 555 subtractions.
    const double heading = std::ldexp(static_cast<double>(random() >> 11), -53) * 200000;
    double expected = heading;
    while (expected >= 360) expected -= 360;
    // Starting from 0 makes the sum inside TurnBy exactly the heading under test.
    stift->TurnTo(0);
    stift->TurnBy(heading);
    ASSERT_EQ(stift->Heading(), expected) << heading;
  }
  // Large whole headings, where the subtraction would take too long to run here: it is exact,
  // so it leaves the integer remainder.
  for (std::uint64_t whole :
       {std::uint64_t{1} << 40, (std::uint64_t{1} << 56) - 8, (std::uint64_t{1} << 55) + 360 * 7}) {
    stift->TurnTo(0);
    // Below 2^56 neighbouring doubles are at most 8 apart, and 360 is a multiple of 8, so each
    // subtraction of 360 is exact and whole % 360 is the true result.
    stift->TurnBy(static_cast<double>(whole));
    EXPECT_EQ(stift->Heading(), static_cast<double>(whole % 360)) << whole;
  }
}

TEST_F(PenTest, TurnByEndsForHeadingsTheSubtractionCouldNotReduce) {
  auto stift = NewStift();
  // At this size 1e300 - 360 is 1e300 again, so plain repeated subtraction would never end; the
  // remainder has to be worked out directly.
  stift->TurnBy(1e300);
  EXPECT_GE(stift->Heading(), 0);
  EXPECT_LT(stift->Heading(), 360);
  EXPECT_EQ(stift->Heading(), std::fmod(1e300, 360.0));
  stift->TurnBy(std::numeric_limits<double>::infinity());
  // Infinity has no remainder, so the heading becomes not-a-number and stays so in later turns.
  EXPECT_TRUE(std::isnan(stift->Heading()));
  stift->TurnTo(std::numeric_limits<double>::quiet_NaN());
  stift->TurnBy(10);
  EXPECT_TRUE(std::isnan(stift->Heading()));
  // Nothing reduces headings below zero, however far.
  stift->TurnTo(-std::numeric_limits<double>::infinity());
  stift->TurnBy(1);
  EXPECT_EQ(stift->Heading(), -std::numeric_limits<double>::infinity());
}

TEST_F(PenTest, ForwardGoesAlongTheHeading) {
  struct TCase {
    double Heading, Distance, X, Y;
  };
  // Heading 90 points up the screen; TurnTo(400) goes the way of 40.
  for (const TCase& c : {TCase{0, 100, 200, 100}, TCase{90, 50, 100, 50}, TCase{180, 10, 90, 100},
                         TCase{270, 10, 100, 110}, TCase{0, -20, 80, 100}}) {
    auto stift = NewStift();
    stift->MoveTo(100, 100);
    stift->TurnTo(c.Heading);
    stift->Forward(c.Distance);
    EXPECT_NEAR(stift->XPosition(), c.X, 1e-12) << c.Heading;
    EXPECT_NEAR(stift->YPosition(), c.Y, 1e-12) << c.Heading;
  }
  auto stift = NewStift();
  stift->MoveTo(100, 100);
  stift->TurnTo(0);
  stift->Forward(100);
  EXPECT_EQ(stift->XPosition(), 200);
  // Equality holds although the computed rise is not quite zero: a value near 2^-59 vanishes when
  // added to 100.
  EXPECT_EQ(stift->YPosition(), 100);
  auto turned = NewStift();
  auto reference = NewStift();
  turned->TurnTo(400);
  reference->TurnTo(40);
  turned->Forward(100);
  reference->Forward(100);
  EXPECT_NEAR(turned->XPosition(), reference->XPosition(), 1e-12);
  EXPECT_NEAR(turned->YPosition(), reference->YPosition(), 1e-12);
  // A hundred steps at 40 degrees from 0, 0 end near 76.6, -64.3, so these bounds catch both pens
  // going wrong in the same way.
  EXPECT_GT(turned->XPosition(), 70);
  EXPECT_LT(turned->YPosition(), -60);
}

TEST_F(PenTest, ForwardIsExactToTheLastBit) {
  struct TCase {
    double FromX, FromY, Heading, Distance, X, Y;
  };
  // Worked out apart from the kit, in 64-bit-mantissa arithmetic, with the sine and cosine of
  // 90 - heading. Each row tells that way from a near one: all in doubles, a double pi, the
  // cosine and sine of the heading itself, or the sums rounded to doubles before adding.
  for (const TCase& c :
       {TCase{0, 0, 0, 100, 100, 0x1.722818181aa05p-59}, TCase{0, 0, 90, 50, 0, -50},
        TCase{1, 1, 33, 3, 0x1.c20cabe82a3e5p+1, -0x1.4490c86516557p-1},
        TCase{100, 100, 135, 100, 0x1.d4a10ffb26521p+4, 0x1.d4a10ffb26521p+4},
        TCase{0, 0, 270, 1, 0x1.d9cceba3f91f2p-65, 1}}) {
    auto stift = NewStift();
    stift->MoveTo(c.FromX, c.FromY);
    stift->TurnTo(c.Heading);
    stift->Forward(c.Distance);
    EXPECT_EQ(stift->XPosition(), c.X) << c.Heading;
    EXPECT_EQ(stift->YPosition(), c.Y) << c.Heading;
  }
}

TEST_F(PenTest, MoveToWithThePenDownDrawsToTheRoundedPointAndSetsIt) {
  auto stift = NewStift();
  stift->PenDown();
  stift->MoveTo(2.5, 3.5);
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Only the canvas works with
  // whole pixels; the pen keeps its fractions for later moves.
  EXPECT_EQ(Canvas().PenPos(), (TPoint{2, 4}));
  EXPECT_EQ(Pixel(2, 4), clBlack);
  EXPECT_EQ(stift->XPosition(), 2.5);
  EXPECT_EQ(stift->YPosition(), 3.5);
}

TEST_F(PenTest, MoveToRoundsHalvesToEvenAndKeepsFarPositionsFarOff) {
  constexpr double Inf = std::numeric_limits<double>::infinity();
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  struct TCase {
    double Value;
    std::int32_t Pixel;
  };
  // Values past either end stop at the nearest limit instead of wrapping round into the window:
  // 3e9 gives Highest. Not-a-number goes to Lowest, which is off the window too.
  for (const TCase& c :
       {TCase{2.5, 2}, TCase{3.5, 4}, TCase{-2.5, -2}, TCase{-0.5, 0}, TCase{0.4999999, 0},
        TCase{2147483647.4, Highest}, TCase{-2147483648.6, Lowest}, TCase{3e9, Highest},
        TCase{-3e9, Lowest}, TCase{1e300, Highest}, TCase{Inf, Highest}, TCase{-Inf, Lowest},
        TCase{NaN, Lowest}}) {
    // A new pen for each value keeps an infinite or undefined position from reaching the next
    // case.
    auto stift = NewStift();
    stift->MoveTo(c.Value, c.Value);
    EXPECT_EQ(Canvas().PenPos(), (TPoint{c.Pixel, c.Pixel})) << c.Value;
  }
}

TEST_F(PenTest, FarOffLinesAreClippedWithTheirEndPixelOffTheWindow) {
  auto stift = NewStift();
  stift->MoveTo(10, 10);
  stift->PenDown();
  // Each round draws a line out and back, so far positions occur both as the end and as the start
  // of a line.
  for (double far : {1e300, -1e300, std::numeric_limits<double>::infinity()}) {
    stift->MoveTo(far, 10);
    stift->MoveTo(10, 10);
  }
  EXPECT_EQ(Pixel(10, 10), clBlack);
}

TEST_F(PenTest, ToggledLineDrawnTwiceLeavesOnlyItsEndPixel) {
  auto stift = NewStift();
  stift->Toggle();
  for (int time = 0; time < 2; ++time) {
    stift->MoveTo(10, 10);
    stift->PenDown();
    stift->MoveTo(30, 10);
    // The pen is lifted so that the way back to 10, 10 draws nothing; otherwise the line would be
    // toggled a third time.
    stift->PenUp();
  }
  // The line itself covers x 10 to 29 and cancels out, but MoveTo sets its end pixel outright
  // instead of toggling it.
  EXPECT_EQ(Pixel(30, 10), clBlack);
  for (std::int32_t x = 10; x < 30; ++x) EXPECT_EQ(Pixel(x, 10), clWhite) << x;
}

TEST_F(PenTest, ModeSwitchesAndLiftingSetThePensColourAtOnce) {
  auto stift = NewStift();
  // The colour is written to the field directly and differs from both black and white, so the
  // checks below show which source Pen was given its colour from.
  stift->Color = 0x123456;
  stift->Erase();
  EXPECT_EQ(stift->Mode, dmErase);
  EXPECT_EQ(stift->Pen->Color(), clWhite);
  stift->PenDown();
  // Lowering an erasing pen keeps the background colour; the pen's own colour returns only with
  // another mode.
  EXPECT_EQ(stift->Pen->Color(), clWhite);
  stift->Toggle();
  EXPECT_EQ(stift->Pen->Color(), 0x123456u);
  EXPECT_EQ(stift->Pen->Mode(), pmNotXor);
  stift->PenUp();
  // Lifting wins over the mode: Pen takes the background colour, and lowering it again brings back
  // the toggling colour.
  EXPECT_EQ(stift->Pen->Color(), clWhite);
  stift->PenDown();
  EXPECT_EQ(stift->Pen->Color(), 0x123456u);
  stift->Normal();
  EXPECT_EQ(stift->Pen->Mode(), pmCopy);
  EXPECT_EQ(stift->Mode, dmNormal);
}

TEST_F(PenTest, ErasingPenDrawsInTheBackgroundColour) {
  auto ink = NewBuntstift();
  ink->SetColor(10);
  ink->MoveTo(5, 5);
  ink->PenDown();
  ink->MoveTo(25, 5);
  auto eraser = NewStift();
  eraser->MoveTo(5, 5);
  eraser->Erase();
  eraser->PenDown();
  eraser->MoveTo(25, 5);
  // Both ends are included, since the coloured line and the erasing one each set their end pixel
  // at 25.
  for (std::int32_t x = 5; x <= 25; ++x) EXPECT_EQ(Pixel(x, 5), clWhite) << x;
}

}  // namespace
