// A fixture for the figure tests: one white headless screen window for the whole test program,
// wiped white before each test, and ways to look at its pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/mMalorix.h"
#include "platform/headless/HeadlessBackend.h"

class FigureScreen : public testing::Test {
 public:
  static constexpr TSize ScreenSize{800, 600};

  static void SetUpTestSuite() {
    // Never released: that would show the closing box while the program's statics go.
    [[maybe_unused]] static Bildschirm* screen = [] {
      UseBackend(std::make_unique<THeadlessBackend>(ScreenSize));
      return Bildschirm::Create().release();
    }();
  }

  void SetUp() override { Surface().Fill(clWhite); }

  static TSurface& Surface() { return ScreenForm->Surface(); }
  static TColor Pixel(std::int32_t x, std::int32_t y) { return Surface().Pixel(x, y); }

  // Every pixel, row by row.
  static std::vector<TColor> Picture() {
    const TSurface& surface = Surface();
    std::vector<TColor> pixels;
    for (std::int32_t y = 0; y < surface.Height(); ++y)
      pixels.insert(pixels.end(), surface.Row(y), surface.Row(y) + surface.Width());
    return pixels;
  }

  static std::int64_t NonWhitePixels() {
    std::int64_t count = 0;
    for (const TColor pixel : Picture()) count += pixel != clWhite;
    return count;
  }

  // On failure: how many pixels differ, and the first of them.
  static testing::AssertionResult SamePicture(const std::vector<TColor>& actual,
                                              const std::vector<TColor>& expected) {
    std::int64_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = actual.size(); i-- > 0;) {
      if (actual[i] == expected[i]) continue;
      ++differing;
      first = i;
    }
    if (differing == 0) return testing::AssertionSuccess();
    const auto width = static_cast<std::size_t>(ScreenSize.Width);
    return testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << first % width << ", "
           << first / width << "): 0x" << std::hex << actual[first] << " instead of 0x"
           << expected[first];
  }

  // Two pictures drawn apart on white, as the toggle rule combines them when drawn together.
  static std::vector<TColor> Combined(const std::vector<TColor>& a, const std::vector<TColor>& b) {
    std::vector<TColor> pixels(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) pixels[i] = a[i] ^ b[i] ^ clWhite;
    return pixels;
  }
};
