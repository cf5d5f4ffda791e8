// What the stress tests of the kit and the figures share: one white headless screen window for
// the whole test program, as in a run of a program, wiped white before each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/mMalorix.h"
#include "platform/headless/HeadlessBackend.h"

class StressScreen : public ::testing::Test {
 protected:
  static constexpr TSize ScreenSize{640, 480};

  static void SetUpTestSuite() {
    if (backend_) return;
    auto backend = std::make_unique<THeadlessBackend>(ScreenSize);
    backend_ = backend.get();
    UseBackend(std::move(backend));
    Bildschirm::Create().release();  // the screen lives as long as the process, as in a program
  }

  void SetUp() override { Surface().Fill(clWhite); }

  static THeadlessBackend& Backend() { return *backend_; }
  static TSurface& Surface() { return ScreenForm->Surface(); }

  static std::vector<TColor> Picture() {
    const TSurface& s = Surface();
    std::vector<TColor> pixels;
    for (std::int32_t y = 0; y < s.Height(); ++y)
      pixels.insert(pixels.end(), s.Row(y), s.Row(y) + s.Width());
    return pixels;
  }

 private:
  static inline THeadlessBackend* backend_ = nullptr;
};
