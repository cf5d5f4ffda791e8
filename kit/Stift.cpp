// The turtle pen: creation, movement, turning, lifting and lowering, the three drawing modes and
// the position queries. Its shapes and texts are in StiftDrawing.cpp.
#include <cmath>

#include "PixelCoordinates.h"
#include "mMalorix.h"
#include "platform/Dialogs.h"
#include "platform/KitCall.h"
#include "platform/SysUtils.h"

using PixelCoordinates::Rounded;

namespace {
TForm& ActiveFormOrHalt() {
  TForm* form = Screen.ActiveForm();
  if (!form) {
    ShowErrorBox("Fehler", "Ein Stift wurde OHNE oder VOR dem Bildschirm initialisiert.");
    Halt();
  }
  return *form;
}
}  // namespace

TOwned<Stift> Stift::Create() {
  return Construct<Stift>();
}

Stift::Stift()
    : Canvas(&ActiveFormOrHalt().Canvas()),
      Pen(std::make_unique<TPen>()),
      Brush(std::make_unique<TBrush>()),
      Color(clBlack),
      PenIsDown(false),
      BrushStyle(bsClear),
      BackgroundColor(Screen.ActiveForm()->Color()),
      LineWidth(1),
      Angle(0),
      Mode(dmNormal),
      X(0),
      Y(0),
      TextSize(TFont().Size()) {
  Canvas->MoveTo(Rounded(X), Rounded(Y));
  Pen->SetColor(Screen.ActiveForm()->Color());
  Pen->SetWidth(1);
  Brush->SetColor(BackgroundColor);
  Brush->SetStyle(BrushStyle);
}

void Stift::AfterConstruction() {
  Normal();
}

Stift::~Stift() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  Pen.reset();
  Brush.reset();
}

void Stift::LoadCanvas() {
  Canvas->Pen().Assign(*Pen);
  Canvas->Brush().Assign(*Brush);
}

void Stift::MoveTo(double x, double y) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  Canvas->MoveTo(Rounded(X), Rounded(Y));
  X = x;
  Y = y;
  LoadCanvas();
  const std::int32_t toX = Rounded(x), toY = Rounded(y);
  if (FillOutline && FillOutline->back() != TPoint{toX, toY}) FillOutline->push_back({toX, toY});
  if (PenIsDown) {
    // The line leaves out its last pixel; the pen draws it too, directly, in every mode.
    Canvas->LineToWithEnd(toX, toY, Pen->Color());
  } else {
    Canvas->MoveTo(toX, toY);
  }
}

void Stift::Forward(double distance) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  // Extended precision throughout; the sine and cosine of 90 - Angle, not the other way round.
  const TExtended r = (TExtended(90) - Angle) * ExtendedPi / TExtended(180);
  const TExtended newX = X + Sin(r) * distance;
  const TExtended newY = Y - Cos(r) * distance;
  MoveTo(static_cast<double>(newX), static_cast<double>(newY));
}

void Stift::TurnBy(double degrees) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  Angle += degrees;
  // Below 2^56 every subtraction of 360 is exact, so the remainder is what subtracting 360 until
  // below 360 gives; above, it is still the exact remainder, where the subtraction would stall.
  // An infinite heading has no remainder and becomes NaN.
  if (Angle >= 360) Angle = std::fmod(Angle, 360.0);
}

void Stift::TurnTo(double degrees) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  Angle = degrees;
}

void Stift::PenDown() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  Pen->SetColor(Mode == dmErase ? BackgroundColor : Color);
  PenIsDown = true;
}

void Stift::PenUp() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  Pen->SetColor(BackgroundColor);
  PenIsDown = false;
}

void Stift::Normal() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  Mode = dmNormal;
  Pen->SetWidth(LineWidth);
  Pen->SetColor(Color);
  Pen->SetMode(pmCopy);
}

void Stift::Erase() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  Mode = dmErase;
  Pen->SetWidth(LineWidth);
  Pen->SetMode(pmCopy);
  Pen->SetColor(BackgroundColor);
}

void Stift::Toggle() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  Mode = dmToggle;
  Pen->SetWidth(LineWidth);
  Pen->SetColor(Color);
  Pen->SetMode(pmNotXor);
}

double Stift::XPosition() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  return X;
}

double Stift::YPosition() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  return Y;
}

double Stift::Heading() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  return Angle;
}
