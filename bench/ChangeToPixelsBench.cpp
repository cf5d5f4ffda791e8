// From a change on the canvas to its pixels on the X server, on the figure program's window: a
// 200 x 200 box and the whole client area filled, in two colours in turn. Each change is shown at
// once, as the pump after a quiet moment shows it; the time ends when the server has taken it,
// which a round trip on the backend's own connection proves (the server handles one connection's
// requests in order). A second client checks once beforehand that the pixels really are there.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchApplication.h"
#include "ServerPixels.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/XlibFltk.h"

namespace {

constexpr TColor Colors[2] = {0x0000FF, 0xFF0000};

void Fill(TCanvas& canvas, const TRect& box, TColor color) {
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(color);
  canvas.Pen().SetColor(color);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetMode(pmCopy);
  canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
}

// The box's pixels as a second client reads them from the server.
bool ServerShows(const TRect& box, TColor color) {
  Display* second = XOpenDisplay(nullptr);
  if (!second) return false;
  const std::vector<TColor> shown = ServerPixels(second, fl_xid(Fl::first_window()), box);
  XCloseDisplay(second);
  return shown == std::vector<TColor>(static_cast<std::size_t>(box.Width()) * box.Height(), color);
}

// Argument: 0 for the 200 x 200 box, 1 for the whole client area.
void ChangeToPixels(benchmark::State& state) {
  BenchApplication();
  TForm& form = *ScreenForm;
  Display* display = static_cast<TDesktopBackend&>(CurrentBackend()).XDisplay();
  auto& backend = static_cast<TDesktopBackend&>(CurrentBackend());
  const TRect box = state.range(0) ? form.Surface().Bounds() : TRect{600, 300, 800, 500};
  Fill(form.Canvas(), box, Colors[0]);
  backend.ShowPending();
  XSync(display, False);
  if (!ServerShows(box, Colors[0])) {
    state.SkipWithError("the X server does not show the change");
    return;
  }
  int turn = 0;
  for (auto _ : state) {
    turn ^= 1;
    Fill(form.Canvas(), box, Colors[turn]);
    backend.ShowPending();
    XSync(display, False);
  }
  // The window keeps the last fill: no other benchmark looks at its pixels.
  state.counters["pixels"] = static_cast<double>(box.Width()) * box.Height();
  state.SetLabel(std::to_string(box.Width()) + "x" + std::to_string(box.Height()));
}

BENCHMARK(ChangeToPixels)->ArgName("whole_window")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
