// What the pen tests share: an open screen, and pens whose own settings a test may read.
#pragma once

#include "KitFixture.h"

class PenTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    OpenScreen();
  }

  static TOwned<Exposed<Stift>> NewStift() { return Construct<Exposed<Stift>>(); }
  static TOwned<ExposedBuntstift> NewBuntstift() { return Construct<ExposedBuntstift>(); }

  TColor Pixel(std::int32_t x, std::int32_t y) { return Surface().Pixel(x, y); }
};
