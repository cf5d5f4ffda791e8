// The figure program's application object: the window, the mouse, the keyboard and a scene of
// five figures, the loop that selects a figure by mouse and changes it by key, and the teardown.
#pragma once

#include "figures/mTDreieck.h"
#include "figures/mTFigur.h"
#include "figures/mTKreis.h"
#include "figures/mTQuadrat.h"
#include "figures/mTRechteck.h"
#include "kit/mMalorix.h"

class TAnwendung : public TObject {
 public:
  // Opens the window and draws the scene, every figure plain.
  static TOwned<TAnwendung> Create();
  // Returns once the user has double-clicked.
  void Run();
  // Release: the figures leave the window, then the keyboard, the mouse and the screen with its
  // closing box go.
  ~TAnwendung() override;

  TAnwendung();

  TOwned<Bildschirm> ScreenWindow;
  TOwned<Maus> MouseInput;
  TOwned<Tastatur> KeyboardInput;
  TOwned<TDreieck> Triangle;
  // One of the five from the start of Run on; owns nothing.
  TFigur* Selected = nullptr;
  TOwned<TKreis> SmallCircle;
  TOwned<TKreis> LargeCircle;
  TOwned<TQuadrat> Square;
  TOwned<TRechteck> Rectangle;

 private:
  // While the button is down, every pass: the figure under the mouse is selected.
  void SelectByMouse();
  // At most one waiting key a pass.
  void PerformKeyCommand();
  void Apply(char key);
};
