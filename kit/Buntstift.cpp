// The coloured pen: colours by number or value, fill patterns, filled outlines and line widths;
// and the kit's colours by number and by red, green and blue.
#include <algorithm>
#include <array>

#include "PixelCoordinates.h"
#include "mMalorix.h"
#include "platform/KitCall.h"

using PixelCoordinates::Rounded;

TColor ColorFromNumber(std::int32_t number) {
  static constexpr std::array<TColor, 13> Numbered = {
      0x000000,  // black
      0xFF0000,  // blue
      0xFFFF00,  // aqua
      0x008080,  // olive
      0x808080,  // grey
      0x008000,  // green
      0xC0C0C0,  // silver
      0xFF00FF,  // magenta
      0x04BAF0,  // orange
      0xFF00FF,  // magenta again
      0x0000FF,  // red
      0xFFFFFF,  // white
      0x00FFFF,  // yellow
  };
  if (number >= 0 && number < static_cast<std::int32_t>(Numbered.size())) return Numbered[number];
  return static_cast<TColor>(number);
}

TColor ColorFromRGB(std::int32_t red, std::int32_t green, std::int32_t blue) {
  // Before the window there is nothing to pump, and maybe no kit yet: a constant at file scope
  // is made before the kit starts.
  if (CurrentScreen) KeyBuffer->PumpMessages();
  const auto part = [](std::int32_t amount) {
    return static_cast<TColor>(std::clamp<std::int32_t>(amount, 0, 255));
  };
  return part(red) | part(green) << 8 | part(blue) << 16;
}

TOwned<Buntstift> Buntstift::Create() {
  return Construct<Buntstift>();
}

void Buntstift::AfterConstruction() {
  // The pen's creation ends in Normal, which reaches the override below while FillColor is 0.
  Stift::AfterConstruction();
  SetColor(0);
  SetFillPattern(0);
}

void Buntstift::Normal() {
  Stift::Normal();
  Brush->SetStyle(BrushStyle);
  Brush->SetColor(FillColor);
}

void Buntstift::Erase() {
  Stift::Erase();
  Brush->SetStyle(bsSolid);
  Brush->SetColor(BackgroundColor);
}

void Buntstift::SetColor(std::int32_t color) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  TakeColor(ColorFromNumber(color));
}

void Buntstift::SetColorValue(TColor value) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  TakeColor(value);
}

void Buntstift::TakeColor(TColor value) {
  Color = value;
  Pen->SetColor(value);
  FillColor = value;
  Brush->SetColor(value);
  Canvas->Font().SetColor(value);
}

void Buntstift::SetLineWidth(std::int32_t width) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  SetPenWidth(width);
}

void Buntstift::SetPenWidth(std::int32_t width) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  LineWidth = width;
  Pen->SetWidth(width);
}

void Buntstift::SetFillPattern(std::int32_t pattern) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  TBrushStyle style = bsClear;
  switch (pattern) {
    case 1:
      style = bsSolid;
      break;
    case 2:
      style = bsCross;
      break;
    case 3:
      style = bsBDiagonal;
      break;
    case 4:
      style = bsHorizontal;
      break;
    default:
      break;
  }
  BrushStyle = style;
  Brush->SetColor(FillColor);
  Brush->SetStyle(style);
}

void Buntstift::BeginFill() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  FillOutline.emplace();
  FillOutline->push_back({Rounded(X), Rounded(Y)});
}

void Buntstift::EndFill() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  if (!FillOutline) return;
  const std::vector<TPoint> outline = std::move(*FillOutline);
  FillOutline.reset();
  // The pen's mode, and its fill as the mode has it, whatever SetColor did to the brush since.
  Canvas->Pen().Assign(*Pen);
  Canvas->Brush().SetColor(Mode == dmErase ? BackgroundColor : FillColor);
  Canvas->Brush().SetStyle(BrushStyle);
  Canvas->FillPolygon(outline);
}
