// The mouse as a program polls it: each query refreshes a copy of the mouse recorder.
#include "mMalorix.h"

TOwned<Maus> Maus::Create() {
  return Construct<Maus>();
}

void Maus::Refresh() {
  Application.ProcessMessages();
  // Before the screen exists there is no recorder, and nothing has happened yet.
  if (!MouseRecorder) return;
  X = MouseRecorder->X;
  Y = MouseRecorder->Y;
  LeftDown = MouseRecorder->ButtonDown[mbLeft];
  LeftReleased = MouseRecorder->ButtonReleased[mbLeft];
  DoubleClicked = MouseRecorder->DoubleClicked;
  RightDown = MouseRecorder->ButtonDown[mbRight];
  RightReleased = MouseRecorder->ButtonReleased[mbRight];
}

bool Maus::IsDown() {
  Refresh();
  return LeftDown;
}

bool Maus::IsPressed() {
  Refresh();
  return IsDown();
}

bool Maus::TakeDoubleClick() {
  Refresh();
  const bool taken = DoubleClicked;
  DoubleClicked = false;
  if (MouseRecorder) MouseRecorder->DoubleClicked = false;
  return taken;
}

std::int32_t Maus::TakeWheel() {
  Refresh();
  if (!MouseRecorder) return 0;
  const std::int32_t taken = MouseRecorder->Wheel;
  MouseRecorder->Wheel = 0;
  return taken;
}

bool Maus::WasDoubleClicked() {
  Refresh();
  return TakeDoubleClick();
}

double Maus::XPosition() {
  Refresh();
  return X;
}

double Maus::YPosition() {
  Refresh();
  return Y;
}
