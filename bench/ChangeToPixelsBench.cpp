// From a change on the canvas to its pixels on the X server, on the figure program's window: a
// 200 x 200 box and the whole client area filled, in two colours in turn. Each change is shown at
// once, as the pump after a quiet moment shows it; the time ends when the server has taken it,
// which a round trip on the backend's own connection proves (the server handles one connection's
// requests in order). A second client checks once beforehand that the pixels really are there.
// Beside it, the whole window shown again and its floor in turn.
#include <benchmark/benchmark.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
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

// The floor of the whole window: the surface's bytes copied as they are into a shared image of
// the window's size and put by XShmPutImage, then the same round trip.
class TFloorImage {
 public:
  TFloorImage(Display* display, Window window, const TSurface& surface)
      : display_(display), window_(window), surface_(surface) {
    const int screen = DefaultScreen(display);
    image_ = XShmCreateImage(display, DefaultVisual(display, screen),
                             static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, nullptr,
                             &segment_, static_cast<unsigned>(surface.Width()),
                             static_cast<unsigned>(surface.Height()));
    segment_.shmid =
        shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * image_->height,
               IPC_CREAT | 0600);
    segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    XShmAttach(display, &segment_);
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    gc_ = XCreateGC(display, window, 0, nullptr);
  }
  ~TFloorImage() {
    XFreeGC(display_, gc_);
    XShmDetach(display_, &segment_);
    XDestroyImage(image_);
    shmdt(segment_.shmaddr);
  }
  TFloorImage(const TFloorImage&) = delete;
  TFloorImage& operator=(const TFloorImage&) = delete;

  void Put() {
    for (std::int32_t y = 0; y < surface_.Height(); ++y)
      std::memcpy(image_->data + static_cast<std::size_t>(y) * image_->bytes_per_line,
                  surface_.Row(y), static_cast<std::size_t>(surface_.Width()) * 4);
    XShmPutImage(display_, window_, gc_, image_, 0, 0, 0, 0,
                 static_cast<unsigned>(surface_.Width()), static_cast<unsigned>(surface_.Height()),
                 False);
    XSync(display_, False);
  }

 private:
  Display* display_;
  Window window_;
  const TSurface& surface_;
  XShmSegmentInfo segment_{};
  XImage* image_;
  GC gc_;
};

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The whole window shown again, nothing new drawn, beside the floor, the two in turn within each
// iteration: the machine's moods (the cores the server and we run on above all) then weigh on
// both alike. Every row of the surface is written first, as in a window drawn on all over. The
// counters are the medians of each, in microseconds, and their ratio.
void WholeWindowBesideFloor(benchmark::State& state) {
  BenchApplication();
  TSurface& surface = ScreenForm->Surface();
  auto& backend = static_cast<TDesktopBackend&>(CurrentBackend());
  Display* display = backend.XDisplay();
  Fill(ScreenForm->Canvas(), surface.Bounds(), Colors[0]);
  backend.ShowPending();
  TFloorImage floor(display, fl_xid(Fl::first_window()), surface);
  std::vector<double> shown, floors;
  using TClock = std::chrono::steady_clock;
  const auto microseconds = [](TClock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
  };
  for (auto _ : state) {
    const TClock::time_point start = TClock::now();
    surface.ReportChange(surface.Bounds());
    backend.ShowPending();
    XSync(display, False);
    const TClock::time_point between = TClock::now();
    floor.Put();
    shown.push_back(microseconds(between - start));
    floors.push_back(microseconds(TClock::now() - between));
  }
  if (shown.empty()) return;
  state.counters["shown_us"] = Median(shown);
  state.counters["floor_us"] = Median(floors);
  state.counters["ratio"] = Median(shown) / Median(floors);
  state.SetLabel(std::to_string(surface.Width()) + "x" + std::to_string(surface.Height()));
}

BENCHMARK(WholeWindowBesideFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
