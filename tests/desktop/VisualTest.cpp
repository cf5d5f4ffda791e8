// The window's colours on X servers of every common depth, read back from the server as raw
// pixels of the window's visual: each channel scaled to its mask's width (white all ones, black
// none), whatever the depth, and an 8-bit display shown through a TrueColor visual.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <optional>

#include "ChildProcess.h"
#include "XProbe.h"
#include "XServer.h"

// Xlib last: its macros (None, Status) would clash with GoogleTest's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
constexpr const char* Caption = "Malorix Version 2.3.2";
constexpr auto LineTimeout = std::chrono::seconds(10);

struct TSwatch {
  TRect Area;
  const char* Hex;  // RRGGBB as the demo takes it
  std::uint8_t Red, Green, Blue;
};
constexpr TSwatch Swatches[] = {
    {{0, 0, 20, 20}, "FFFFFF", 255, 255, 255},       {{20, 0, 40, 20}, "000000", 0, 0, 0},
    {{40, 0, 60, 20}, "FF0000", 255, 0, 0},          {{60, 0, 80, 20}, "00FF00", 0, 255, 0},
    {{80, 0, 100, 20}, "0000FF", 0, 0, 255},         {{100, 0, 120, 20}, "808080", 128, 128, 128},
    {{120, 0, 140, 20}, "123456", 0x12, 0x34, 0x56},
};

// One raw pixel of the window and its visual's masks.
struct TRawPixel {
  unsigned long Pixel = 0;
  unsigned long RedMask = 0, GreenMask = 0, BlueMask = 0;
  int VisualClass = -1;
};

std::optional<TRawPixel> ReadRaw(Display* display, Window window, std::int32_t x, std::int32_t y) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
    return std::nullopt;
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  TRawPixel raw{XGetPixel(image, 0, 0), attributes.visual->red_mask, attributes.visual->green_mask,
                attributes.visual->blue_mask, attributes.visual->c_class};
  XDestroyImage(image);
  return raw;
}

// The channel scaled back to 8 bits, and how far one step of the channel is in 8 bits.
double Back(unsigned long pixel, unsigned long mask) {
  const unsigned long top = mask >> std::countr_zero(mask);
  return static_cast<double>((pixel & mask) >> std::countr_zero(mask)) * 255 / top;
}
double Step(unsigned long mask) {
  return 255.0 / static_cast<double>(mask >> std::countr_zero(mask));
}
}  // namespace

class VisualTest : public ::testing::TestWithParam<int> {};

TEST_P(VisualTest, ScalesEveryChannelToItsMask) {
  TXServer server(false, "1280x1024x" + std::to_string(GetParam()));
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  TXProbe probe(server.Display());
  TChildProcess demo({DESKTOP_DEMO}, {{"DISPLAY", server.Display()}});
  ASSERT_TRUE(demo.ReadLine(LineTimeout)) << demo.ErrorOutput();
  const unsigned long window = probe.FindWindow(Caption);
  ASSERT_NE(window, 0u);
  for (const TSwatch& swatch : Swatches) {
    const TRect& a = swatch.Area;
    demo.Write("fill " + std::to_string(a.Left) + " " + std::to_string(a.Top) + " " +
               std::to_string(a.Right) + " " + std::to_string(a.Bottom) + " " + swatch.Hex + "\n");
    ASSERT_EQ(demo.ReadLine(LineTimeout), "filled");
  }
  Display* display = XOpenDisplay(server.Display().c_str());
  ASSERT_NE(display, nullptr);
  // The last swatch on the screen means all are.
  const TSwatch& last = Swatches[std::size(Swatches) - 1];
  EXPECT_TRUE(Eventually([&] {
    const auto raw = ReadRaw(display, window, last.Area.Left + 5, 5);
    return raw && raw->VisualClass == TrueColor &&
           std::abs(Back(raw->Pixel, raw->BlueMask) - last.Blue) <= Step(raw->BlueMask) / 2;
  }));
  for (const TSwatch& swatch : Swatches) {
    SCOPED_TRACE(swatch.Hex);
    const auto raw = ReadRaw(display, window, swatch.Area.Left + 5, 5);
    ASSERT_TRUE(raw);
    const unsigned long all = raw->RedMask | raw->GreenMask | raw->BlueMask;
    if (swatch.Red == 255 && swatch.Green == 255 && swatch.Blue == 255) {
      EXPECT_EQ(raw->Pixel & all, all);
    }
    if (swatch.Red == 0 && swatch.Green == 0 && swatch.Blue == 0) {
      EXPECT_EQ(raw->Pixel & all, 0u);
    }
    // Nearest step: within half a step of the colour, which for 8 bits and more is exact.
    EXPECT_LE(std::abs(Back(raw->Pixel, raw->RedMask) - swatch.Red), Step(raw->RedMask) / 2);
    EXPECT_LE(std::abs(Back(raw->Pixel, raw->GreenMask) - swatch.Green), Step(raw->GreenMask) / 2);
    EXPECT_LE(std::abs(Back(raw->Pixel, raw->BlueMask) - swatch.Blue), Step(raw->BlueMask) / 2);
  }
  XCloseDisplay(display);
}

INSTANTIATE_TEST_SUITE_P(Depths, VisualTest, ::testing::Values(8, 15, 16, 24, 30),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Bits";
                         });
