// Fuzz target for the pens on the headless backend: random sequences of every operation of Stift
// and Buntstift, filled outlines included, with any doubles (NaN, the infinities, 1e300, -0 ...),
// any line widths, colours, fill patterns, text sizes and texts. No input may crash, hang
// (libFuzzer's timeout) or touch memory it should not, and the few things the pen promises for
// every value hold:
//  - MoveTo takes the position exactly as given, TurnTo the heading;
//  - TurnBy keeps a finite heading below 360;
//  - shapes leave the position where it was.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FuzzInput.h"
#include "FuzzScreen.h"
#include "kit/mMalorix.h"

namespace {
constexpr TSize ScreenSize{96, 64};
constexpr std::size_t MaxSteps = 64;
constexpr std::size_t MaxText = 16;

void Expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "pens fuzz: %s\n", what);
  std::abort();
}

// The same double, NaN included.
bool Same(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

std::int32_t LineWidth(TFuzzInput& in) {
  return in.Below(8) == 0 ? in.AnyInt32() : in.InRange(-1, 5);
}

void Step(TFuzzInput& in, Stift& pen, Buntstift* coloured) {
  switch (in.Below(coloured ? 23 : 17)) {
    case 0:
      pen.Forward(in.AnyDouble());
      break;
    case 1: {
      const double x = in.AnyDouble(), y = in.AnyDouble();
      pen.MoveTo(x, y);
      Expect(Same(pen.XPosition(), x) && Same(pen.YPosition(), y), "MoveTo moved elsewhere");
      break;
    }
    case 2:
      pen.TurnBy(in.AnyDouble());
      Expect(!std::isfinite(pen.Heading()) || pen.Heading() < 360, "TurnBy left 360 or more");
      break;
    case 3: {
      const double heading = in.AnyDouble();
      pen.TurnTo(heading);
      Expect(Same(pen.Heading(), heading), "TurnTo turned elsewhere");
      break;
    }
    case 4:
      pen.PenDown();
      break;
    case 5:
      pen.PenUp();
      break;
    case 6:
      pen.Normal();
      break;
    case 7:
      pen.Erase();
      break;
    case 8:
      pen.Toggle();
      break;
    case 9:
    case 10: {
      const double x = pen.XPosition(), y = pen.YPosition();
      const double a = in.AnyDouble(), b = in.AnyDouble();
      if (in.Below(2))
        pen.DrawRectangle(a, b);
      else
        pen.DrawCircle(a);
      Expect(Same(pen.XPosition(), x) && Same(pen.YPosition(), y), "a shape moved the pen");
      break;
    }
    case 11:
      pen.WriteText(in.Text(MaxText));
      break;
    case 12:
      pen.DrawText(in.Text(MaxText));
      break;
    case 13:
      pen.WriteNumber(in.AnyDouble());
      break;
    case 14:
    case 15:
      pen.MoveTo(in.InRange(-8, ScreenSize.Width + 8), in.InRange(-8, ScreenSize.Height + 8));
      break;
    case 16:
      pen.SetTextSize(in.Below(2) ? in.InRange(-1, 60) : in.AnyInt32());
      Expect(pen.TextHeight() > 0 && pen.TextWidth(in.Text(MaxText)) >= 0,
             "a text size measured nothing or less");
      break;
    case 17:
      coloured->SetColor(in.Below(2) ? in.InRange(-1, 13) : static_cast<std::int32_t>(in.Bits32()));
      break;
    case 18:
      coloured->SetLineWidth(LineWidth(in));
      break;
    case 19:
      coloured->SetPenWidth(LineWidth(in));
      break;
    case 20:
      coloured->BeginFill();
      break;
    case 21:
      coloured->EndFill();
      break;
    default:
      coloured->SetFillPattern(in.Below(2) ? in.InRange(-1, 8) : in.AnyInt32());
      break;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  OpenFuzzScreen(ScreenSize);
  ScreenForm->Surface().Fill(clWhite);
  TFuzzInput in(data, size);
  if (in.Below(4) == 0) {
    TOwned<Stift> pen = Stift::Create();
    for (std::size_t i = 0; i < MaxSteps && !in.Empty(); ++i) Step(in, *pen, nullptr);
  } else {
    TOwned<Buntstift> pen = Buntstift::Create();
    for (std::size_t i = 0; i < MaxSteps && !in.Empty(); ++i) Step(in, *pen, pen.get());
  }
  return 0;
}
