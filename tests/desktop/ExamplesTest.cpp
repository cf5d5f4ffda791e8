// The examples that read numbers and fill shapes, on a real X server: what the server shows of
// their windows, typed at with xdotool, against the pictures of their scripted runs.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DesktopFixture.h"
#include "tests/platform/PngReader.h"

namespace {
// The part of the window that the scripted runs' 320 x 240 screen shows the same.
std::vector<TColor> Part(const TPngPicture& picture, const TRect& rect) {
  std::vector<TColor> part;
  for (std::int32_t y = rect.Top; y < rect.Bottom; ++y)
    for (std::int32_t x = rect.Left; x < rect.Right; ++x) part.push_back(picture.At(x, y));
  return part;
}

class ExampleOnDesktop : public DesktopTest {
 protected:
  void Start(const char* program) {
    program_ = std::make_unique<TChildProcess>(std::vector<std::string>{program},
                                               TEnvironment{{"DISPLAY", server_.Display()}});
    window_ = probe_->FindWindow(DemoCaption);
    ASSERT_NE(window_, 0u) << program_->ErrorOutput();
  }

  // Waits, within bounds, until the server shows the pixels in that part of the window.
  testing::AssertionResult Shows(const std::vector<TColor>& expected, const TRect& rect) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<TColor> shown;
    do {
      shown = probe_->Pixels(window_, rect);
      if (shown == expected) return testing::AssertionSuccess();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    std::size_t differ = 0;
    for (std::size_t i = 0; i < shown.size() && i < expected.size(); ++i)
      differ += shown[i] != expected[i];
    return testing::AssertionFailure() << differ << " pixels differ";
  }

  // The program run scripted on a 320 x 240 screen, in a folder of its own, and the snapshot
  // that the script ends with read back.
  static TPngPicture Scripted(const char* program, const std::string& script) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("examples-desktop-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string snapshot = (folder / "snapshot.png").string();
    std::ofstream(folder / "script.txt")
        << "screen 320 240\n"
        << script << "wait 1000\nsnapshot " << snapshot << "\nkey Esc\n";
    EXPECT_EQ(RunToEnd({program, "--script", (folder / "script.txt").string()},
                       {{"DISPLAY", std::nullopt}}),
              0);
    TPngPicture picture = ReadPng(snapshot);
    std::filesystem::remove_all(folder);
    return picture;
  }

  std::unique_ptr<TChildProcess> program_;
};

TEST_F(ExampleOnDesktop, TheHouseIsFilledAsInItsScriptedRun) {
  const TPngPicture house = ReadPng(SOURCE_DIR "docs/pictures/house.png");
  ASSERT_EQ(house.Width, 320);
  Start(HOUSE);
  EXPECT_TRUE(Shows(Part(house, {0, 0, 320, 240}), {0, 0, 320, 240}));
}

TEST_F(ExampleOnDesktop, TheGuessingGameReadsTypedNumbersAsInItsScriptedRun) {
  Start(GUESSNUMBER);
  // No number is below 1 or above 100, whatever the game thought of: the answers are known.
  Xdotool({"key", "space", "type", "9"});
  Xdotool({"key", "BackSpace", "type", "0"});
  Xdotool({"key", "Return", "type", "abc"});
  Xdotool({"key", "Return", "BackSpace", "BackSpace", "BackSpace", "type", "200"});
  Xdotool({"key", "Return"});
  const TPngPicture scripted =
      Scripted(GUESSNUMBER,
               "wait 100 ms\nkey Space\nwait 100\ntype 9\nkey Backspace\ntype 0\nkey Enter\n"
               "type abc\nkey Enter\nkey Backspace\nkey Backspace\nkey Backspace\ntype 200\n"
               "key Enter\n");
  ASSERT_EQ(scripted.Width, 320);
  EXPECT_TRUE(Shows(Part(scripted, {0, 0, 320, 110}), {0, 0, 320, 110}));
}
}  // namespace
