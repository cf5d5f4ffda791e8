// The window on every common window manager and on none, with the window manager started before
// the program, while the program starts, or after it: shown, framed with its title on the
// screen, maximised over the work area, its picture drawn, and the program told its size.
#include <algorithm>

#include "DesktopFixture.h"

namespace {
enum class TStart { Before, During, After };

struct TSetup {
  const char* Name;
  // None for a server without a window manager.
  const char* WindowManager;
  TStart Start;
  // The window manager speaks EWMH and so shows a maximised state.
  bool Ewmh;
};

void PrintTo(const TSetup& setup, std::ostream* out) {
  *out << setup.Name;
}

class WindowManagerTest : public ::testing::TestWithParam<TSetup> {
 protected:
  std::optional<std::string> Line() { return demo_->ReadLine(std::chrono::seconds(10)); }
  void StartDemo() {
    demo_ = std::make_unique<TChildProcess>(std::vector<std::string>{DESKTOP_DEMO},
                                            TEnvironment{{"DISPLAY", server_.Display()}});
  }
  TSize ReportedSize() {
    demo_->Write("size\n");
    TSize size;
    const std::optional<std::string> line = Line();
    if (!line || std::sscanf(line->c_str(), "size %d %d", &size.Width, &size.Height) != 2)
      return {};
    return size;
  }

  TXServer server_{false};
  std::unique_ptr<TChildProcess> demo_;
};

TEST_P(WindowManagerTest, ShowsTheWindowFramedMaximisedAndDrawn) {
  const TSetup& setup = GetParam();
  ASSERT_FALSE(server_.Display().empty());
  TXProbe probe(server_.Display());
  if (setup.WindowManager && setup.Start != TStart::After) {
    ASSERT_TRUE(server_.StartWindowManager(setup.WindowManager, setup.Start == TStart::Before));
  }
  StartDemo();
  const std::optional<std::string> ready = Line();
  ASSERT_TRUE(ready && ready->rfind("ready ", 0) == 0) << ready.value_or("no line");
  if (setup.WindowManager && setup.Start == TStart::After) {
    ASSERT_TRUE(server_.StartWindowManager(setup.WindowManager, true));
  }
  const unsigned long window = probe.FindWindow(DemoCaption);
  ASSERT_NE(window, 0u);

  const TSize screen = probe.ScreenSize();
  const auto arranged = [&] {
    if (!probe.IsShown(window)) return false;
    const TRect client = probe.ClientBounds(window), work = probe.WorkArea();
    if (!setup.WindowManager) return client == TRect{0, 0, screen.Width, screen.Height};
    const TRect frame = probe.FrameBounds(window);
    // The frame over the whole work area, parts of its border perhaps off the screen; the
    // client area within the work area with room for the title above it.
    return probe.IsFramed(window) && (!setup.Ewmh || probe.IsMaximized(window)) &&
           frame.Intersect(work) == work && client.Intersect(work) == client &&
           client.Top > work.Top;
  };
  // The program knows its size, and the whole client area shows its white picture.
  const auto known = [&] {
    const TRect client = probe.ClientBounds(window);
    return ReportedSize() == TSize{client.Width(), client.Height()};
  };
  const auto drawn = [&] {
    const TRect client = probe.ClientBounds(window);
    const std::vector<TColor> pixels =
        probe.Pixels(window, {0, 0, client.Width(), client.Height()});
    return !pixels.empty() &&
           std::all_of(pixels.begin(), pixels.end(), [](TColor pixel) { return pixel == clWhite; });
  };
  // All at once: a window manager may still be rearranging the desktop when one holds.
  EXPECT_TRUE(
      Eventually([&] { return arranged() && known() && drawn(); }, std::chrono::seconds(10)))
      << "client " << ::testing::PrintToString(probe.ClientBounds(window)) << ", frame "
      << ::testing::PrintToString(probe.FrameBounds(window)) << ", work area "
      << ::testing::PrintToString(probe.WorkArea()) << ", maximised " << probe.IsMaximized(window)
      << ", arranged " << arranged() << ", size known " << known() << ", drawn " << drawn();
}

constexpr TSetup Setups[] = {
    {"None", nullptr, TStart::Before, false},
    {"OpenboxBefore", "openbox", TStart::Before, true},
    {"OpenboxDuring", "openbox", TStart::During, true},
    {"OpenboxAfter", "openbox", TStart::After, true},
    {"FluxboxBefore", "fluxbox", TStart::Before, true},
    {"FluxboxDuring", "fluxbox", TStart::During, true},
    {"FluxboxAfter", "fluxbox", TStart::After, true},
    {"Xfwm4Before", "xfwm4", TStart::Before, true},
    {"Xfwm4During", "xfwm4", TStart::During, true},
    {"Xfwm4After", "xfwm4", TStart::After, true},
    {"IcewmBefore", "icewm", TStart::Before, true},
    {"IcewmDuring", "icewm", TStart::During, true},
    {"IcewmAfter", "icewm", TStart::After, true},
    {"TwmBefore", "twm", TStart::Before, false},
    {"TwmDuring", "twm", TStart::During, false},
    {"TwmAfter", "twm", TStart::After, false},
};

INSTANTIATE_TEST_SUITE_P(Desktops, WindowManagerTest, ::testing::ValuesIn(Setups),
                         [](const auto& info) { return std::string(info.param.Name); });
}  // namespace
