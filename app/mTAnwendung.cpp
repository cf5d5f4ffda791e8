// The figure program's application object.
#include "mTAnwendung.h"

#include <array>

namespace {
struct TColorKey {
  char Key;
  std::int32_t Color;
};
constexpr std::array<TColorKey, 8> ColorKeys{{
    {'b', 0xFF0000},  // blue
    {'c', 0xFFFF00},  // cyan
    {'g', 0x008000},  // green
    {'m', 0xFF00FF},  // magenta
    {'o', 0x04BAF0},  // orange
    {'r', 0x0000FF},  // red
    {'s', 0x000000},  // black
    {'w', 0xFFFFFF},  // white
}};
constexpr double Step = 10;
constexpr double SizePerDigit = 20;
}  // namespace

TOwned<TAnwendung> TAnwendung::Create() {
  return Construct<TAnwendung>();
}

TAnwendung::TAnwendung()
    // The screen first: a pen made before the window ends the program.
    : ScreenWindow(Bildschirm::Create()),
      MouseInput(Maus::Create()),
      KeyboardInput(Tastatur::Create()) {
  // The scene, in the order it is made; the fields are declared in another.
  SmallCircle = TKreis::Create(100, 100, 50);
  LargeCircle = TKreis::Create(300, 200, 100);
  Square = TQuadrat::Create(400, 300, 100);
  Triangle = TDreieck::Create(200, 400, 100);
  Rectangle = TRechteck::Create(400, 50, 50, 150);
}

void TAnwendung::Run() {
  Selected = SmallCircle.get();
  Selected->Highlight();
  do {
    SelectByMouse();
    PerformKeyCommand();
  } while (!MouseInput->WasDoubleClicked());
}

void TAnwendung::SelectByMouse() {
  if (!MouseInput->IsPressed()) return;
  Selected->Unhighlight();
  const std::array<TFigur*, 5> testOrder{SmallCircle.get(), LargeCircle.get(), Rectangle.get(),
                                         Square.get(), Triangle.get()};
  // The last figure that contains the point wins; with none, the selection stays.
  for (TFigur* figure : testOrder) {
    // Read anew for every figure, x first.
    const double x = MouseInput->XPosition();
    const double y = MouseInput->YPosition();
    if (figure->Contains(x, y)) Selected = figure;
  }
  Selected->Highlight();
}

void TAnwendung::PerformKeyCommand() {
  if (!KeyboardInput->KeyAvailable()) return;
  Apply(KeyboardInput->CurrentKey());
  // Whatever the code was.
  KeyboardInput->DiscardKey();
}

void TAnwendung::Apply(char key) {
  switch (key) {
    case KeyRight:
      Selected->MoveBy(Step, 0);
      return;
    case KeyUp:
      Selected->MoveBy(0, -Step);
      return;
    case KeyLeft:
      Selected->MoveBy(-Step, 0);
      return;
    case KeyDown:
      Selected->MoveBy(0, Step);
      return;
  }
  // Digits set absolute sizes.
  if (key >= '1' && key <= '9') {
    Selected->SetSize(SizePerDigit * (key - '0'));
    return;
  }
  for (const TColorKey& colorKey : ColorKeys) {
    if (colorKey.Key == key) {
      Selected->SetColor(colorKey.Color);
      return;
    }
  }
  // Any other code changes nothing.
}

TAnwendung::~TAnwendung() {
  SmallCircle.reset();
  LargeCircle.reset();
  Rectangle.reset();
  Square.reset();
  Triangle.reset();
  KeyboardInput.reset();
  MouseInput.reset();
  // Shows the closing box and returns once the user has confirmed it.
  ScreenWindow.reset();
}
