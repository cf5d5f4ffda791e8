// The expected scene, drawn on the last window opened, wiped white for each scene.
#include "ExpectedScene.h"

#include <memory>

#include "platform/headless/HeadlessBackend.h"

namespace {
// The window opened last, where new pens draw; one is opened when there is none.
TSurface& ExpectedWindow() {
  if (!ScreenForm) {
    if (!HasBackend()) UseBackend(std::make_unique<THeadlessBackend>(RunScreen));
    // Never released: that would show the closing box.
    Bildschirm::Create().release();
  }
  return ScreenForm->Surface();
}
}  // namespace

TExpectedScene::TExpectedScene() {
  ExpectedWindow().Fill(clWhite);
  SmallCircle = TKreis::Create(100, 100, 50);
  LargeCircle = TKreis::Create(300, 200, 100);
  Square = TQuadrat::Create(400, 300, 100);
  Triangle = TDreieck::Create(200, 400, 100);
  Rectangle = TRechteck::Create(400, 50, 50, 150);
}

TExpectedScene::~TExpectedScene() = default;

void TExpectedScene::Select(TFigur& figure) {
  if (selected_) selected_->Unhighlight();
  selected_ = &figure;
  figure.Highlight();
}

TExpectedScene& TExpectedScene::Running() {
  Select(*SmallCircle);
  return *this;
}

TPicture TExpectedScene::Picture() const {
  return PictureOf(ExpectedWindow());
}
