// The change protocol on all four figures: hide, change one thing, draw. A released figure leaves
// the window as it found it, a repeated change changes nothing, overlapping outlines mix and part
// without damage, and a white figure is invisible yet still there.
#include <functional>
#include <ostream>
#include <string>

#include "FigureScreen.h"
#include "figures/mTDreieck.h"
#include "figures/mTKreis.h"
#include "figures/mTQuadrat.h"
#include "figures/mTRechteck.h"

namespace {
struct TKind {
  std::string Name;
  std::function<TOwned<TFigur>(double x, double y, double size)> Create;
  // A point inside any figure of this kind of size 20 or more, relative to its position.
  double InsideX;
  double InsideY;
};

const TKind Kinds[] = {
    {"circle", [](double x, double y, double s) { return TOwned<TFigur>(TKreis::Create(x, y, s)); },
     5, 5},
    {"square",
     [](double x, double y, double s) { return TOwned<TFigur>(TQuadrat::Create(x, y, s)); }, 5, 5},
    {"rectangle",
     [](double x, double y, double s) { return TOwned<TFigur>(TRechteck::Create(x, y, s, 150)); },
     5, 5},
    {"triangle",
     [](double x, double y, double s) { return TOwned<TFigur>(TDreieck::Create(x, y, s)); }, 5, -5},
};

void PrintTo(const TKind& kind, std::ostream* out) {
  *out << kind.Name;
}
}  // namespace

class ChangeProtocol : public FigureScreen, public testing::WithParamInterface<TKind> {};

INSTANTIATE_TEST_SUITE_P(AllKinds, ChangeProtocol, testing::ValuesIn(Kinds),
                         [](const testing::TestParamInfo<TKind>& info) { return info.param.Name; });

TEST_P(ChangeProtocol, ReleaseLeavesTheWindowWhiteButTheTrianglesCorner) {
  auto figure = GetParam().Create(300, 200, 100);
  EXPECT_GT(NonWhitePixels(), 0);
  figure->Highlight();
  figure->SetColor(clRed);
  figure->MoveBy(-30, 40);
  figure.reset();
  if (GetParam().Name == "triangle") {
    // Each hiding leaves the right-angle vertex in the colour it hid.
    EXPECT_EQ(Pixel(270, 240), clRed);
    EXPECT_EQ(Pixel(300, 200), clRed);
    EXPECT_EQ(NonWhitePixels(), 2);
  } else {
    EXPECT_EQ(NonWhitePixels(), 0);
  }
}

TEST_P(ChangeProtocol, RepeatedChangesLeaveTheWindowAsItWas) {
  auto figure = GetParam().Create(300, 200, 100);
  const auto plain = Picture();
  figure->SetColor(clBlack);
  EXPECT_TRUE(SamePicture(Picture(), plain)) << "same colour";
  figure->SetColor(0);
  EXPECT_TRUE(SamePicture(Picture(), plain)) << "colour number 0, black";
  figure->MoveBy(0, 0);
  EXPECT_TRUE(SamePicture(Picture(), plain)) << "MoveBy(0, 0)";
  figure->SetSize(100);
  EXPECT_TRUE(SamePicture(Picture(), plain)) << "same size";
  figure->Unhighlight();
  EXPECT_TRUE(SamePicture(Picture(), plain)) << "unhighlighting a plain figure";
  figure->Highlight();
  const auto highlighted = Picture();
  EXPECT_FALSE(SamePicture(highlighted, plain));
  figure->Highlight();
  EXPECT_TRUE(SamePicture(Picture(), highlighted)) << "highlighting twice";
  figure->Unhighlight();
  EXPECT_TRUE(SamePicture(Picture(), plain)) << "highlight undone";
}

TEST_P(ChangeProtocol, OverlappingOutlinesMixAndPartWithoutDamage) {
  auto red = GetParam().Create(300, 200, 100);
  red->SetColor(clRed);
  const auto redAlone = Picture();
  red.reset();
  Surface().Fill(clWhite);
  auto blue = TQuadrat::Create(350, 150, 100);
  blue->SetColor(clBlue);
  const auto blueAlone = Picture();

  red = GetParam().Create(300, 200, 100);
  red->SetColor(clRed);
  const auto both = Picture();
  EXPECT_TRUE(SamePicture(both, Combined(redAlone, blueAlone)));
  std::int64_t crossings = 0;
  for (const TColor pixel : both.Pixels) crossings += pixel == 0x00FF00;
  EXPECT_GT(crossings, 0) << "red over blue mixes to green where they cross";

  // The square moves away and comes back; then it goes for good.
  blue->MoveBy(400, 300);
  blue->MoveBy(-400, -300);
  EXPECT_TRUE(SamePicture(Picture(), both));
  blue.reset();
  EXPECT_TRUE(SamePicture(Picture(), redAlone));
}

TEST_P(ChangeProtocol, WhiteFigureIsInvisibleButStillThere) {
  auto figure = GetParam().Create(300, 200, 100);
  figure->SetColor(clWhite);
  EXPECT_EQ(NonWhitePixels(), 0);
  const TKind& kind = GetParam();
  EXPECT_TRUE(figure->Contains(300 + kind.InsideX, 200 + kind.InsideY));
  figure->MoveBy(20, 10);
  figure->SetSize(60);
  figure->Highlight();
  EXPECT_EQ(NonWhitePixels(), 0);
  EXPECT_TRUE(figure->Contains(320 + kind.InsideX, 210 + kind.InsideY));
  figure->SetColor(clRed);
  const auto shown = Picture();
  figure.reset();

  Surface().Fill(clWhite);
  auto expected = GetParam().Create(320, 210, 60);
  expected->SetColor(clRed);
  expected->Highlight();
  EXPECT_TRUE(SamePicture(shown, Picture()));
}

using ChangeProtocolTest = FigureScreen;

// The triangle's walk shifts its pen (TriangleTest); the others come back to the same point.
TEST_F(ChangeProtocolTest, WholeMovesThereAndBackReturnExactly) {
  for (const TKind& kind : Kinds) {
    if (kind.Name == "triangle") continue;
    SCOPED_TRACE(kind.Name);
    auto figure = kind.Create(300, 200, 100);
    figure->MoveBy(37, -12);
    figure->MoveBy(-37, 12);
    EXPECT_EQ(figure->XPosition(), 300);
    EXPECT_EQ(figure->YPosition(), 200);
  }
}

TEST_P(ChangeProtocol, ColourNumbersGoThroughTheKitsTable) {
  auto figure = GetParam().Create(300, 200, 100);
  auto greenAlone = [&] {
    figure->SetColor(0x008000);
    return Picture();
  }();
  figure->SetColor(clRed);
  figure->SetColor(5);
  EXPECT_TRUE(SamePicture(Picture(), greenAlone)) << "5 is green";
}
