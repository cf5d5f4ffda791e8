// One figure command of the program (hide, change, draw) on each figure of its scene, at the
// scene's sizes, with line width 1 and, highlighted, 3: a move of 10 pixels (right and back in
// turn), a size key that keeps the size, a colour key (blue and red in turn). Built for either
// backend: on the desktop each drawing also goes to the X server.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "BenchApplication.h"

namespace {

struct TSceneFigure {
  const char* Name;
  TFigur& (*Figure)(TAnwendung&);
  // The size the scene gives it.
  double Size;
};

const TSceneFigure SceneFigures[] = {
    {"small_circle", [](TAnwendung& a) -> TFigur& { return *a.SmallCircle; }, 50},
    {"large_circle", [](TAnwendung& a) -> TFigur& { return *a.LargeCircle; }, 100},
    {"square", [](TAnwendung& a) -> TFigur& { return *a.Square; }, 100},
    {"triangle", [](TAnwendung& a) -> TFigur& { return *a.Triangle; }, 100},
    {"rectangle", [](TAnwendung& a) -> TFigur& { return *a.Rectangle; }, 50},
};

enum TCommand { cmMove, cmSize, cmColor };
const char* const CommandNames[] = {"move", "size", "colour"};

void FigureCommand(benchmark::State& state, const TSceneFigure& scene, TCommand command,
                   std::int32_t width) {
  TAnwendung& application = BenchApplication();
  TFigur& figure = scene.Figure(application);
  // The selected figure is the one drawn with width 3, as in the program.
  application.Selected->Unhighlight();
  if (width == 3) figure.Highlight();
  bool turn = false;
  for (auto _ : state) {
    turn = !turn;
    switch (command) {
      case cmMove:
        figure.MoveBy(turn ? 10 : -10, 0);
        break;
      case cmSize:
        figure.SetSize(scene.Size);
        break;
      case cmColor:
        figure.SetColor(turn ? 0xFF0000 : 0x0000FF);
        break;
    }
  }
  // The scene as it was: in place, black, and the small circle selected.
  if (turn && command == cmMove) figure.MoveBy(-10, 0);
  if (command == cmColor) figure.SetColor(0);
  if (width == 3) figure.Unhighlight();
  application.Selected->Highlight();
}

const bool Registered = [] {
  for (const TSceneFigure& scene : SceneFigures)
    for (const TCommand command : {cmMove, cmSize, cmColor})
      for (const std::int32_t width : {1, 3}) {
        const std::string name = std::string("figure_command/") + scene.Name + "/" +
                                 CommandNames[command] + "/width:" + std::to_string(width);
        benchmark::RegisterBenchmark(name.c_str(), FigureCommand, scene, command, width);
      }
  return true;
}();

}  // namespace
