// The turtle pen's shapes and texts: rectangles and circles about its position, texts and
// numbers written from it.
#include "PixelCoordinates.h"
#include "mMalorix.h"
#include "platform/KitCall.h"
#include "platform/SysUtils.h"

using PixelCoordinates::Truncated;

void Stift::DrawShape(TShapeCall shape, TExtended left, TExtended top, TExtended right,
                      TExtended bottom) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  const bool wasDown = PenIsDown;
  PenDown();
  LoadCanvas();
  // The fill follows BrushStyle, not the style the pen's own brush holds.
  Canvas->Brush().SetStyle(BrushStyle);
  (Canvas->*shape)(Truncated(left), Truncated(top), Truncated(right), Truncated(bottom));
  if (!wasDown) PenUp();
}

void Stift::DrawRectangle(double width, double height) {
  const TExtended x = X, y = Y;
  DrawShape(&TCanvas::Rectangle, x, y, x + width, y + height);
}

void Stift::DrawCircle(double radius) {
  const TExtended x = X, y = Y;
  DrawShape(&TCanvas::Ellipse, x - radius, y - radius, x + radius, y + radius);
}

std::string Stift::ShownText(const std::string& text) {
  std::string shown = text;
  for (char& c : shown) {
    if (ControlCharSet[static_cast<unsigned char>(c)]) c = ' ';
  }
  return shown;
}

void Stift::LoadTextSize() {
  Canvas->Font().SetSize(TextSize);
}

void Stift::DrawText(const std::string& text) {
  const std::string shown = ShownText(text);
  const TKitCall call;
  KeyBuffer->PumpMessages();
  const bool wasDown = PenIsDown;
  Brush->SetColor(BackgroundColor);
  PenUp();
  MoveTo(X, Y);
  Canvas->Pen().Assign(*Pen);
  Canvas->Font().SetColor(Mode == dmErase ? BackgroundColor : Color);
  LoadTextSize();
  Canvas->Brush().SetStyle(BrushStyle);
  // The cells take the colour under the corner; off the window, where none can be read, the
  // colour the pen takes as background.
  const TPoint corner = Canvas->PenPos();
  const TColor under = Canvas->Pixel(corner.X, corner.Y);
  Canvas->Brush().SetColor(under == clInvalid ? BackgroundColor : under);
  Canvas->TextOut(corner.X, corner.Y, shown);
  const TExtended advanced = TExtended(X) + Canvas->TextWidth(shown);
  MoveTo(static_cast<double>(advanced), Y);
  if (wasDown) {
    PenDown();
  } else {
    PenUp();
  }
  Brush->SetColor(Color);
}

void Stift::WriteText(const std::string& text) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  DrawText(text);
}

void Stift::WriteNumber(double value) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  DrawText(FloatToStr(value));
}

void Stift::SetTextSize(std::int32_t pixels) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  TextSize = pixels;
}

std::int32_t Stift::TextWidth(const std::string& text) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  LoadTextSize();
  return Canvas->TextWidth(ShownText(text));
}

std::int32_t Stift::TextHeight() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  LoadTextSize();
  return Canvas->TextHeight("");
}
