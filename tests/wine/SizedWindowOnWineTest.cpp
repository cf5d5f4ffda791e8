// A window of its own size under Wine (tests/windows/SizedWindow.cpp): its lines on a redirected
// stdout though it is a window program, its boxes painted at once, and the closing box inside the
// window. (The inside it asked for is a row of the table of behaviours.)
#include <gmock/gmock.h>

#include <chrono>

#include "WineSession.h"

namespace {
constexpr std::chrono::seconds Patience{20};

class SizedWindowOnWine : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(wine_.Ready()) << "Xvfb or wineserver did not start";
    program_ = wine_.Start(SIZED_WINDOW_EXE);
    // With the system's line end.
    EXPECT_EQ(program_->ReadLine(Patience), "inside 400 x 300\r");
    window_ = wine_.Probe().FindWindow("Fenster", Patience);
    ASSERT_NE(window_, 0u);
  }
  void TearDown() override {
    // A test that failed half-way leaves no program behind for the next one.
    if (program_ && !program_->Wait(std::chrono::milliseconds(0))) {
      wine_.Run({"wineserver", "-k"});
      wine_.Run({"wineserver", "-p"});
    }
  }

  void Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ASSERT_EQ(wine_.Run(command), 0);
  }

  // The box, once its face shows: most of it the light face of a dialog, not black.
  testing::AssertionResult BoxPainted(unsigned long box) {
    const TRect bounds = wine_.Probe().ClientBounds(box);
    std::int64_t black = 0, all = 0;
    if (Eventually(
            [&] {
              const TPicture shown = wine_.Shown(bounds);
              all = static_cast<std::int64_t>(shown.Pixels.size());
              black = 0;
              for (const TColor pixel : shown.Pixels) black += pixel == clBlack;
              return all > 0 && black * 4 < all;
            },
            std::chrono::seconds(2)))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << black << " of the box's " << all << " pixels black";
  }

  TWineSession& wine_ = TWineSession::Get();
  std::unique_ptr<TChildProcess> program_;
  unsigned long window_ = 0;
};

TEST_F(SizedWindowOnWine, PaintsTheClosingBoxAtOnceInsideTheWindow) {
  const TRect frame = wine_.Probe().ClientBounds(window_);
  Xdotool({"key", "a"});
  const unsigned long box = wine_.Probe().FindWindow("Malorix", Patience);
  ASSERT_NE(box, 0u) << "no closing box";
  EXPECT_TRUE(BoxPainted(box));
  const TRect at = wine_.Probe().ClientBounds(box);
  EXPECT_TRUE(at.Left > frame.Left && at.Left < frame.Right && at.Top > frame.Top &&
              at.Top < frame.Bottom)
      << "box at " << at.Left << "," << at.Top << ", window from " << frame.Left << "," << frame.Top
      << " to " << frame.Right << "," << frame.Bottom;
  Xdotool({"key", "Return"});
  EXPECT_EQ(program_->Wait(Patience), 0);
}

TEST_F(SizedWindowOnWine, PaintsTheEscBoxAtOnce) {
  Xdotool({"key", "Escape"});
  const unsigned long box = wine_.Probe().FindWindow("Malorix", Patience);
  ASSERT_NE(box, 0u) << "no box for Esc";
  EXPECT_TRUE(BoxPainted(box));
  Xdotool({"key", "Return"});
  EXPECT_EQ(program_->Wait(Patience), 0);
}
}  // namespace
