// The figure program under a hundred thousand random user actions on the headless backend: clicks
// and drags over the scene and beside it, arrow, digit and colour keys and keys the program
// ignores, pauses, and last a double click. The program gets through all of it, reports nothing
// but its closing box, and once it has removed its figures the window is white but for the dots
// the triangle leaves at its right-angle vertex, all on its 10-pixel grid.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/FigurenProgram.h"
#include "platform/headless/HeadlessBackend.h"

namespace {
constexpr int Actions = 100000;
constexpr TSize ScreenSize{800, 600};

// Every key the program acts on, and some it ignores; no Esc and no Alt+F4, which end the run.
const std::vector<std::string> KeyNames = {
    "Right", "Left", "Up", "Down",  "1",  "2",     "3",      "4",   "5",    "6", "7",
    "8",     "9",    "b",  "c",     "g",  "m",     "o",      "r",   "s",    "w", "0",
    "a",     "B",    "x",  "Enter", "F5", "Space", "Ctrl+w", "Tab", "Home", ",", "Delete"};

class TActions {
 public:
  explicit TActions(unsigned seed) : random_(seed) {}

  TInputs Generate(int count) {
    TInputs inputs{TInputWait{50}};
    for (int i = 0; i < count; ++i) Action(inputs);
    inputs.emplace_back(TInputWait{20});
    const TInputs end = DoubleClick(mbLeft, 790, 590);
    inputs.insert(inputs.end(), end.begin(), end.end());
    return inputs;
  }

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Mostly over the scene, sometimes anywhere, off the window included.
  TPoint Point() {
    if (Uniform(0, 9) == 0) return {Uniform(-100, 900), Uniform(-100, 700)};
    return {Uniform(40, 560), Uniform(40, 460)};
  }

  void Action(TInputs& inputs) {
    switch (Uniform(0, 9)) {
      case 0:
      case 1: {  // a click the program sees: the button stays down for a pass or two
        const TPoint p = Point();
        inputs.emplace_back(TInputPress{mbLeft, p.X, p.Y});
        inputs.emplace_back(TInputWait{Uniform(0, 12)});
        inputs.emplace_back(TInputRelease{mbLeft, p.X, p.Y});
        break;
      }
      case 2: {  // a drag across the scene
        TPoint p = Point();
        inputs.emplace_back(TInputPress{mbLeft, p.X, p.Y});
        for (int i = Uniform(1, 5); i > 0; --i) {
          p = Point();
          inputs.emplace_back(TInputWait{Uniform(0, 6)});
          inputs.emplace_back(TInputMove{p.X, p.Y});
        }
        inputs.emplace_back(TInputRelease{mbLeft, p.X, p.Y});
        break;
      }
      case 3: {  // the right button and moves, which the program does not use
        const TPoint p = Point();
        const TInputs click = Click(mbRight, p.X, p.Y);
        inputs.insert(inputs.end(), click.begin(), click.end());
        inputs.emplace_back(TInputMove{p.X + 1, p.Y + 1});
        break;
      }
      case 4:
        inputs.emplace_back(TInputWait{Uniform(0, 20)});
        break;
      default: {
        const TKeyInputs key = KeyByName(KeyNames[Uniform(0, int(KeyNames.size()) - 1)]);
        inputs.insert(inputs.end(), key.Inputs.begin(), key.Inputs.end());
        break;
      }
    }
  }

  std::mt19937 random_;
};
}  // namespace

TEST(ProgramActions, AHundredThousandRandomActionsThenTheDoubleClick) {
  auto backend = std::make_unique<THeadlessBackend>(ScreenSize);
  THeadlessBackend& headless = *backend;
  UseBackend(std::move(backend));
  headless.Push(TActions(2024).Generate(Actions));

  FigurenProgram();

  EXPECT_EQ(headless.PendingInputs(), 0u);
  EXPECT_EQ(headless.BeepCount(), 0);
  ASSERT_EQ(headless.Boxes().size(), 1u) << "the closing box alone";
  EXPECT_EQ(headless.Boxes()[0].Text, "Beenden");

  const TSurface& surface = *headless.MainSurface();
  std::int64_t stray = 0;
  for (std::int32_t y = 0; y < surface.Height(); ++y)
    for (std::int32_t x = 0; x < surface.Width(); ++x) {
      const bool onGrid = x % 10 == 0 && y % 10 == 0;
      if (surface.Row(y)[x] != clWhite && !onGrid && stray++ == 0)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is left in " << std::hex
                      << surface.Row(y)[x];
    }
  EXPECT_EQ(stray, 0);
}
