// What the figure program's window should show, drawn in this test process on a headless screen
// of its own by the figure classes: the program's scene, to which a test applies the figure
// operations that the user's input should have caused.
#pragma once

#include "figures/mTDreieck.h"
#include "figures/mTKreis.h"
#include "figures/mTQuadrat.h"
#include "figures/mTRechteck.h"
#include "tests/figures/Pictures.h"

// The screen of the scripted runs; with no decorations the window's client area is all of it.
constexpr TSize RunScreen{800, 600};

class TExpectedScene {
 public:
  // On a white window, the five figures made in the program's order, none highlighted.
  TExpectedScene();
  ~TExpectedScene();
  TExpectedScene(const TExpectedScene&) = delete;
  TExpectedScene& operator=(const TExpectedScene&) = delete;

  // As a press on the figure selects it: the one selected before is drawn plain again.
  void Select(TFigur& figure);
  // The scene as the program shows it once Run has begun: the small circle selected.
  TExpectedScene& Running();
  TPicture Picture() const;

  TOwned<TKreis> SmallCircle;
  TOwned<TKreis> LargeCircle;
  TOwned<TQuadrat> Square;
  TOwned<TDreieck> Triangle;
  TOwned<TRechteck> Rectangle;

 private:
  TFigur* selected_ = nullptr;
};
