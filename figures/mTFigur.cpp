// The figure base: creation, the change protocol and release.
#include "mTFigur.h"

TFigur::TFigur(double x, double y, double size) : Pen(Buntstift::Create()) {
  Pen->Toggle();
  Pen->SetLineWidth(1);
  Size = size;
  // The pen is up: this only places it.
  Pen->MoveTo(x, y);
}

void TFigur::AfterConstruction() {
  Draw();
}

void TFigur::BeforeDestruction() {
  Hide();
}

void TFigur::Highlight() {
  Hide();
  Pen->SetLineWidth(3);
  Draw();
}

void TFigur::Unhighlight() {
  Hide();
  Pen->SetLineWidth(1);
  Draw();
}

void TFigur::MoveTo(double x, double y) {
  Hide();
  Pen->MoveTo(x, y);
  Draw();
}

void TFigur::MoveBy(double dx, double dy) {
  // Both read before anything is hidden, x first: the triangle's drawing shifts its pen.
  const double x = XPosition();
  const double y = YPosition();
  MoveTo(x + dx, y + dy);
}

// In toggle mode a second drawing gives every pixel back.
void TFigur::Hide() {
  Draw();
}

void TFigur::SetColor(std::int32_t color) {
  Hide();
  Pen->SetColor(color);
  Draw();
}

void TFigur::SetSize(double size) {
  Hide();
  Size = size;
  Draw();
}

double TFigur::XPosition() {
  return Pen->XPosition();
}

double TFigur::YPosition() {
  return Pen->YPosition();
}
