// The real figuren on an X server of its own (Xvfb with openbox): what only the X server does to
// it (a window over it, the work area, the server lost, no fonts at all), its window's pixels
// read back from the server and compared with the scene drawn here. What a user does and sees
// on every backend is in the table of behaviours (tests/behaviours).
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ExpectedScene.h"
#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/XProbe.h"
#include "tests/desktop/XServer.h"

namespace {
constexpr const char* Caption = "Malorix Version 2.3.2";
// The application's title, the boxes' caption.
constexpr const char* BoxCaption = "Malorix";
constexpr std::chrono::seconds Patience{10};

class FigurenOnDesktop : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(server_.Display().empty()) << "Xvfb or openbox did not start";
    probe_ = std::make_unique<TXProbe>(server_.Display());
    figuren_ = std::make_unique<TChildProcess>(std::vector<std::string>{FIGUREN},
                                               TEnvironment{{"DISPLAY", server_.Display()}});
    window_ = probe_->FindWindow(Caption);
    ASSERT_NE(window_, 0u) << figuren_->ErrorOutput();
  }

  void Run(const std::string& tool, const std::vector<std::string>& arguments) {
    std::vector<std::string> command{tool};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ASSERT_EQ(RunToEnd(command, {{"DISPLAY", server_.Display()}}), 0) << tool;
  }
  // The part of the window where the scene lies, as the X server shows it.
  TPicture Shown() {
    return {RunScreen.Width, RunScreen.Height,
            probe_->Pixels(window_, {0, 0, RunScreen.Width, RunScreen.Height})};
  }
  testing::AssertionResult Shows(const TPicture& expected) {
    TPicture shown;
    if (Eventually([&] { return (shown = Shown()).Pixels == expected.Pixels; }))
      return testing::AssertionSuccess();
    return SamePicture(shown, expected);
  }

  std::optional<int> ExitCode() { return figuren_->Wait(Patience); }

  TXServer server_;
  std::unique_ptr<TXProbe> probe_;
  std::unique_ptr<TChildProcess> figuren_;
  unsigned long window_ = 0;
};

}  // namespace

// What the window manager does to a window while the program runs: the picture is kept, since
// the window's content is repainted from the program's surface.
TEST_F(FigurenOnDesktop, KeepsItsPictureWhenCoveredAndFitsTheWorkAreaWhenNoLongerMaximised) {
  const TPicture scene = TExpectedScene().Running().Picture();
  ASSERT_TRUE(Shows(scene));

  const TRect client = probe_->ClientBounds(window_);
  const unsigned long cover =
      probe_->Cover({client.Left + 20, client.Top + 20, client.Left + 600, client.Top + 500});
  // The black cover over the large circle's white middle.
  ASSERT_TRUE(Eventually([&] { return probe_->Pixel(window_, 300, 200) == clBlack; }));
  probe_->Uncover(cover);
  EXPECT_TRUE(Shows(scene)) << "uncovered";

  Run("wmctrl",
      {"-i", "-r", std::to_string(window_), "-b", "remove,maximized_vert,maximized_horz"});
  EXPECT_TRUE(Eventually([&] { return probe_->FrameBounds(window_) == probe_->WorkArea(); }));
  EXPECT_TRUE(Shows(scene)) << "fitted to the work area again";
}

TEST_F(FigurenOnDesktop, LosingTheXServerEndsWithOneLineAndAnErrorCode) {
  ASSERT_TRUE(Shows(TExpectedScene().Running().Picture()));
  const std::string display = server_.Display();
  probe_.reset();
  server_.Kill();
  EXPECT_EQ(ExitCode(), 1);
  EXPECT_EQ(figuren_->ErrorOutput(),
            "malorix: lost the connection to the X server on display \"" + display + "\"\n");
}

// The boxes draw their text with the kit's own glyphs, so they show where the toolkit finds no
// fonts at all (an empty fontconfig setup), whichever way the run ends with one.
TEST(FigurenWithoutFonts, ShowsItsBoxWithTextAndEndsWithZero) {
  for (const char* ending : {"Escape", "double click"}) {
    TXServer server;
    ASSERT_FALSE(server.Display().empty());
    TXProbe probe(server.Display());
    TChildProcess figuren({FIGUREN},
                          {{"DISPLAY", server.Display()}, {"FONTCONFIG_FILE", NO_FONTS}});
    const unsigned long window = probe.FindWindow(Caption);
    ASSERT_NE(window, 0u) << figuren.ErrorOutput();
    if (std::string(ending) == "Escape") {
      ASSERT_EQ(RunToEnd({"xdotool", "key", "Escape"}, {{"DISPLAY", server.Display()}}), 0);
    } else {
      ASSERT_EQ(RunToEnd({"xdotool", "mousemove", "--window", std::to_string(window), "700", "550",
                          "click", "--repeat", "2", "--delay", "80", "1"},
                         {{"DISPLAY", server.Display()}}),
                0);
    }
    const unsigned long box = probe.FindWindow(BoxCaption, std::chrono::seconds(5));
    ASSERT_NE(box, 0u) << ending << ": no box; " << figuren.ErrorOutput();
    // Dark pixels of the text on the box's grey.
    const auto textPixels = [&] {
      const TRect client = probe.ClientBounds(box);
      const std::vector<TColor> pixels = probe.Pixels(box, {0, 0, client.Width(), client.Height()});
      return std::count_if(pixels.begin(), pixels.end(), [](TColor c) { return c == clBlack; });
    };
    EXPECT_TRUE(Eventually([&] { return textPixels() > 20; })) << ending;
    ASSERT_EQ(RunToEnd({"xdotool", "key", "Return"}, {{"DISPLAY", server.Display()}}), 0);
    EXPECT_EQ(figuren.Wait(Patience), 0) << ending;
    EXPECT_EQ(figuren.ErrorOutput(), "") << ending;
  }
}
