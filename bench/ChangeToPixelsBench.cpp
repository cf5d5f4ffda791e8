// From a change on the canvas to its pixels on the X server, on the figure program's window: a
// 200 x 200 box and the whole client area filled, in two colours in turn. Each change is shown at
// once, as the pump after a quiet moment shows it; the time ends when the server has taken it,
// which a round trip on the backend's own connection proves (the server handles one connection's
// requests in order). A second client checks once beforehand that the pixels really are there.
// Beside it, the floor of the whole window: the surface's bytes copied into a shared image as
// they are and put with XShmPutImage, then the same round trip.
#include <benchmark/benchmark.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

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

// The whole window shown again, nothing drawn: the way to the server alone, as the floor below.
void WholeWindowShown(benchmark::State& state) {
  BenchApplication();
  TSurface& surface = ScreenForm->Surface();
  auto& backend = static_cast<TDesktopBackend&>(CurrentBackend());
  for (auto _ : state) {
    surface.ReportChange(surface.Bounds());
    backend.ShowPending();
    XSync(backend.XDisplay(), False);
  }
  state.SetLabel(std::to_string(surface.Width()) + "x" + std::to_string(surface.Height()));
}

BENCHMARK(WholeWindowShown)->Unit(benchmark::kMicrosecond);

void WholeWindowFloor(benchmark::State& state) {
  BenchApplication();
  TForm& form = *ScreenForm;
  Display* display = static_cast<TDesktopBackend&>(CurrentBackend()).XDisplay();
  const Window window = fl_xid(Fl::first_window());
  const TSurface& surface = form.Surface();
  const int screen = DefaultScreen(display);
  XShmSegmentInfo segment{};
  XImage* image = XShmCreateImage(display, DefaultVisual(display, screen),
                                  static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap,
                                  nullptr, &segment, static_cast<unsigned>(surface.Width()),
                                  static_cast<unsigned>(surface.Height()));
  segment.shmid =
      shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * image->height,
             IPC_CREAT | 0600);
  segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
  XShmAttach(display, &segment);
  shmctl(segment.shmid, IPC_RMID, nullptr);
  GC gc = XCreateGC(display, window, 0, nullptr);
  for (auto _ : state) {
    for (std::int32_t y = 0; y < surface.Height(); ++y)
      std::memcpy(image->data + static_cast<std::size_t>(y) * image->bytes_per_line, surface.Row(y),
                  static_cast<std::size_t>(surface.Width()) * 4);
    XShmPutImage(display, window, gc, image, 0, 0, 0, 0, static_cast<unsigned>(surface.Width()),
                 static_cast<unsigned>(surface.Height()), False);
    XSync(display, False);
  }
  XFreeGC(display, gc);
  XShmDetach(display, &segment);
  XDestroyImage(image);
  shmdt(segment.shmaddr);
  state.SetLabel(std::to_string(surface.Width()) + "x" + std::to_string(surface.Height()));
}

BENCHMARK(WholeWindowFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
