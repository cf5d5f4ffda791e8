// What the kit's tests share: a fresh headless backend per test, the kit's global state put back
// to "started", and a way to look at a pen's own settings.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "kit/mMalorix.h"
#include "platform/headless/HeadlessBackend.h"

class KitTest : public ::testing::Test {
 protected:
  explicit KitTest(TSize screen = {640, 480}) : screenSize_(screen) {}

  void SetUp() override { Restart(screenSize_); }

  // A new run on a screen of this size.
  void Restart(TSize screen) {
    CloseRun();
    auto backend = std::make_unique<THeadlessBackend>(screen);
    backend_ = backend.get();
    UseBackend(std::move(backend));
    // Each test starts as a run does: no window yet, and nothing typed. The kit never frees
    // an earlier run's window and recorder; kept here, they stay reachable as in a real run.
    static auto* earlierRuns = new std::vector<TObject*>;  // never destroyed, like the kit's
    earlierRuns->push_back(ScreenForm);
    earlierRuns->push_back(MouseRecorder);
    ScreenForm = nullptr;
    CurrentScreen = nullptr;
    MouseRecorder = nullptr;
    Screen.SetActiveForm(nullptr);
    while (!KeyBuffer->IsEmpty()) KeyBuffer->RemoveFirst();
  }

  void TearDown() override { CloseRun(); }

  // Releases the screen quietly: whatever a test hooked into the boxes must not hear it.
  void CloseRun() {
    if (!backend_) return;
    backend_->OnMessageBox = nullptr;
    backend_->OnEnding = nullptr;
    screen_.reset();
  }

  void OpenScreen() { screen_ = Bildschirm::Create(); }
  // Feeds the stroke of a key given by name to the window.
  void Type(std::string_view key) { ASSERT_TRUE(backend_->PushKey(key)) << key; }

  // The codes waiting in the key buffer, taken out.
  static std::string TakeCodes() {
    std::string codes;
    while (!KeyBuffer->IsEmpty()) {
      codes += KeyBuffer->First();
      KeyBuffer->RemoveFirst();
    }
    return codes;
  }

  // For tests that end the process: every box and the end of the run go to stderr, where the
  // death test's pattern reads them.
  void LogToStderr() {
    backend_->OnMessageBox = [](const TMessageBoxRequest& box) {
      std::fprintf(stderr, "[box kind=%d caption=%s at=%d,%d] %s\n", box.Kind, box.Caption.c_str(),
                   box.X, box.Y, box.Text.c_str());
    };
    backend_->OnEnding = [] { std::fputs("[ended]\n", stderr); };
  }

  TSurface& Surface() { return ScreenForm->Surface(); }
  TCanvas& Canvas() { return ScreenForm->Canvas(); }

  TSize screenSize_;
  THeadlessBackend* backend_ = nullptr;
  TOwned<Bildschirm> screen_;
};

// A pen whose own settings a test may read.
template <class Base>
struct Exposed : Base {
  using Base::Angle;
  using Base::BackgroundColor;
  using Base::Brush;
  using Base::BrushStyle;
  using Base::Color;
  using Base::LineWidth;
  using Base::Mode;
  using Base::Pen;
  using Base::PenIsDown;
};
// The coloured pen's fill colour too.
struct ExposedBuntstift : Exposed<Buntstift> {
  using Buntstift::FillColor;
};

// The bounding box of the pixels that differ from white; empty when there are none.
inline TRect InkBounds(const TSurface& surface) {
  TRect box;
  for (std::int32_t y = 0; y < surface.Height(); ++y) {
    for (std::int32_t x = 0; x < surface.Width(); ++x) {
      if (surface.Pixel(x, y) == clWhite) continue;
      box = box.Union({x, y, x + 1, y + 1});
    }
  }
  return box;
}
