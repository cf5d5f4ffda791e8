// What the platform tests share: a fresh headless backend per test, and a form that writes down
// every event it receives, in order.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/headless/HeadlessBackend.h"

class HeadlessTest : public ::testing::Test {
 protected:
  static constexpr TSize TestScreen{800, 600};

  // Before the derived fixtures' members, which may show forms.
  HeadlessTest() {
    auto backend = std::make_unique<THeadlessBackend>(TestScreen);
    headless_ = backend.get();
    UseBackend(std::move(backend));
  }

  THeadlessBackend& Headless() { return *headless_; }

 private:
  THeadlessBackend* headless_ = nullptr;
};

// A shown form of 200 x 100 whose events are logged as "down L 3 4", "move 3 4", "up L 3 4",
// "dbl", "key 13", "char 13", "close"; the shift state is left out unless asked for.
class TLoggedForm {
 public:
  explicit TLoggedForm(bool withShift = false) {
    const auto shift = [withShift](TShiftState state) {
      return withShift ? " s" + std::to_string(state) : std::string();
    };
    const auto button = [](TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; };
    Form.OnMouseDown = [=, this](TObject*, TMouseButton b, TShiftState s, std::int32_t x,
                                 std::int32_t y) {
      Log.push_back("down " + std::string(button(b)) + " " + Position(x, y) + shift(s));
    };
    Form.OnMouseMove = [=, this](TObject*, TShiftState s, std::int32_t x, std::int32_t y) {
      Log.push_back("move " + Position(x, y) + shift(s));
    };
    Form.OnMouseUp = [=, this](TObject*, TMouseButton b, TShiftState s, std::int32_t x,
                               std::int32_t y) {
      Log.push_back("up " + std::string(button(b)) + " " + Position(x, y) + shift(s));
    };
    Form.OnDblClick = [this](TObject*) { Log.push_back("dbl"); };
    Form.OnKeyDown = [=, this](TObject*, std::uint16_t& key, TShiftState s) {
      Log.push_back("key " + std::to_string(key) + shift(s));
    };
    Form.OnKeyPress = [this](TObject*, char& key) {
      Log.push_back("char " + std::to_string(static_cast<unsigned char>(key)));
    };
    Form.OnCloseQuery = [this](TObject*, bool& canClose) {
      Log.push_back("close");
      canClose = false;
    };
    Form.SetWidth(200);
    Form.SetHeight(100);
    Form.Show();
  }

  // The log so far, emptied.
  std::vector<std::string> Take() { return std::exchange(Log, {}); }

  TForm Form;
  std::vector<std::string> Log;

 private:
  static std::string Position(std::int32_t x, std::int32_t y) {
    return std::to_string(x) + " " + std::to_string(y);
  }
};
