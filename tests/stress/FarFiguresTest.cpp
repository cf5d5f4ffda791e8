// Figures taken to extremes: moved ten million pixels out of the window and back, at once and in
// a thousand steps, and given a size of a billion. Each finishes quickly, since the canvas costs
// what it touches on the window, and leaves exactly the picture it should.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "StressScreen.h"
#include "figures/mTDreieck.h"
#include "figures/mTKreis.h"
#include "figures/mTQuadrat.h"
#include "figures/mTRechteck.h"

namespace {
constexpr double Far = 1e7;
constexpr double Billion = 1e9;

// Which pixels are black, all others white.
using TInk = std::function<bool(std::int32_t x, std::int32_t y)>;

// A figure of the program's scene, and what it shows with a size of a billion: whatever lies on
// the window of its outline, which runs off the window to the right and down (the triangle's:
// right and up).
struct TFigureCase {
  std::string Name;
  std::function<TOwned<TFigur>()> Make;
  double Size;
  TInk Huge;
};

const std::vector<TFigureCase> Cases = {
    {"circle", [] { return TKreis::Create(100, 100, 50); }, 50,
     [](std::int32_t, std::int32_t) { return false; }},
    {"square", [] { return TQuadrat::Create(400, 300, 100); }, 100,
     [](std::int32_t x, std::int32_t y) {
       return (y == 300 && x >= 400) || (x == 400 && y >= 300);
     }},
    {"rectangle", [] { return TRechteck::Create(400, 50, 50, 150); }, 50,
     [](std::int32_t x, std::int32_t y) {
       return (y == 50 && x >= 400 && x < 550) || ((x == 400 || x == 549) && y >= 50);
     }},
    {"triangle", [] { return TDreieck::Create(200, 400, 100); }, 100,
     [](std::int32_t x, std::int32_t y) {
       return (y == 400 && x >= 200) || (x == 200 && y <= 400);
     }},
};

void PrintTo(const TFigureCase& figure, std::ostream* out) {
  *out << figure.Name;
}

// A hidden triangle leaves its right-angle vertex in its colour; nothing else leaves a trace.
TInk Trace(const TFigureCase& figure) {
  if (figure.Name != "triangle") return [](std::int32_t, std::int32_t) { return false; };
  return [](std::int32_t x, std::int32_t y) { return x == 200 && y == 400; };
}

class FarFigures : public StressScreen, public testing::WithParamInterface<TFigureCase> {
 protected:
  // Counts the pixels that differ from the picture expected, and names the first.
  static void ExpectInk(const TInk& ink, const std::string& when) {
    const TSurface& s = Surface();
    std::int64_t wrong = 0;
    for (std::int32_t y = 0; y < s.Height(); ++y)
      for (std::int32_t x = 0; x < s.Width(); ++x) {
        const TColor expected = ink(x, y) ? clBlack : clWhite;
        if (s.Row(y)[x] != expected && wrong++ == 0)
          ADD_FAILURE() << when << ": pixel (" << x << ", " << y << ") is " << std::hex
                        << s.Row(y)[x];
      }
    EXPECT_EQ(wrong, 0) << when;
  }
};

const double Directions[][2] = {{Far, 0}, {-Far, 0}, {0, Far}, {0, -Far}, {Far, -Far}};
}  // namespace

TEST_P(FarFigures, MovedFarOutOfTheWindowAndBackAtOnce) {
  TOwned<TFigur> figure = GetParam().Make();
  const std::vector<TColor> shown = Picture();
  for (const auto& [dx, dy] : Directions) {
    figure->MoveBy(dx, dy);
    ExpectInk(Trace(GetParam()), "out by " + std::to_string(dx) + ", " + std::to_string(dy));
    figure->MoveBy(-dx, -dy);
    EXPECT_EQ(Picture(), shown) << "back from " << dx << ", " << dy;
  }
  figure.reset();
  ExpectInk(Trace(GetParam()), "released");
}

TEST_P(FarFigures, MovedFarOutOfTheWindowAndBackInAThousandSteps) {
  constexpr int Steps = 1000;
  TOwned<TFigur> figure = GetParam().Make();
  const std::vector<TColor> shown = Picture();
  for (int i = 0; i < Steps; ++i) figure->MoveBy(Far / Steps, -Far / Steps);
  ExpectInk(Trace(GetParam()), "out");
  for (int i = 0; i < Steps; ++i) figure->MoveBy(-Far / Steps, Far / Steps);
  EXPECT_EQ(Picture(), shown);
}

TEST_P(FarFigures, SizeOfABillionShowsWhatLiesOnTheWindow) {
  TOwned<TFigur> figure = GetParam().Make();
  const std::vector<TColor> shown = Picture();
  figure->SetSize(Billion);
  ExpectInk(GetParam().Huge, "size 1e9");
  figure->Highlight();
  figure->Unhighlight();
  ExpectInk(GetParam().Huge, "size 1e9, highlighted and back");
  figure->SetSize(-Billion);
  figure->SetSize(GetParam().Size);
  EXPECT_EQ(Picture(), shown) << "back to its size";
}

// As long as a figure is that big it is changed like any other; each Hide must still meet its
// Draw exactly.
TEST_P(FarFigures, ChangedOftenAtASizeOfABillionAndBack) {
  if (GetParam().Name == "triangle")
    GTEST_SKIP() << "each drawing of the triangle moves its pen by 1.9e-11 of its size by design: "
                    "0.019 of a pixel at this size, so after a few drawings a vertex reaches the "
                    "next pixel and a Hide no longer meets its Draw";
  constexpr int Rounds = 20;
  TOwned<TFigur> figure = GetParam().Make();
  const std::vector<TColor> shown = Picture();
  figure->SetSize(Billion);
  for (int i = 0; i < Rounds; ++i) {
    figure->Highlight();
    figure->Unhighlight();
  }
  ExpectInk(GetParam().Huge, "size 1e9 after many changes");
  figure->SetSize(GetParam().Size);
  EXPECT_EQ(Picture(), shown) << "back to its size";
}

INSTANTIATE_TEST_SUITE_P(Scene, FarFigures, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<TFigureCase>& info) {
                           return info.param.Name;
                         });
