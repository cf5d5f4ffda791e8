// A fixture for the figure tests: one white headless screen window for the whole test program,
// wiped white before each test, and ways to look at its pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "Pictures.h"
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
  static TPicture Picture() { return PictureOf(Surface()); }
  static std::int64_t NonWhitePixels() { return Picture().NonWhite(); }
};
