// The surface's fill, which skips writing pixels it knows to be the colour already: whatever
// was written in between, or kept from before a resize, a fill leaves every pixel its colour.
#include <gtest/gtest.h>

#include <functional>

#include "platform/raster/Surface.h"

namespace {
bool AllOf(const TSurface& surface, TColor color) {
  for (std::int32_t y = 0; y < surface.Height(); ++y)
    for (std::int32_t x = 0; x < surface.Width(); ++x)
      if (surface.Pixel(x, y) != color) return false;
  return true;
}

struct TCase {
  const char* Name;
  std::function<void(TSurface&)> Before;  // on a 4 x 3 white surface
};
}  // namespace

TEST(SurfaceTest, FillLeavesEveryPixelItsColour) {
  const TCase cases[] = {
      {"nothing", [](TSurface&) {}},
      {"a pixel written", [](TSurface& s) { s.Row(1)[2] = clRed; }},
      {"filled red, then back", [](TSurface& s) { s.Fill(clRed); }},
      {"grown in another colour", [](TSurface& s) { s.Resize(6, 5, clBlue); }},
      {"a pixel written, then grown",
       [](TSurface& s) {
         s.Row(0)[0] = clRed;
         s.Resize(6, 5, clWhite);
       }},
      {"shrunk to nothing and grown",
       [](TSurface& s) {
         s.Row(0)[0] = clRed;
         s.Resize(0, 0, clWhite);
         s.Resize(4, 3, clWhite);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSurface surface(4, 3, clWhite);
    c.Before(surface);
    int reports = 0;
    surface.OnChange = [&](const TRect& rect) {
      ++reports;
      EXPECT_EQ(rect, surface.Bounds());
    };
    surface.Fill(clWhite);
    EXPECT_TRUE(AllOf(surface, clWhite));
    // Reported as a change either way: the window may show something else.
    EXPECT_EQ(reports, 1);
  }
}
