// The guide's examples built for Windows under Wine: the input of their scripts in the guide's
// pictures given by xdotool, the window's pixels against a scripted run of the same input on the
// headless backend, with a screen the size of the Windows window's client area.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WineSession.h"
#include "tests/desktop/ScriptInput.h"
#include "tests/platform/PngReader.h"

namespace {
constexpr const char* Caption = "Malorix Version 2.3.2";
constexpr std::chrono::seconds Patience{20};

// A script of the guide's pictures.
std::string Guide(const std::string& name) {
  return SOURCE_DIR "docs/pictures/" + name;
}

std::vector<std::string> ScriptLines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

class ExamplesOnWine : public testing::Test {
 protected:
  // Runs the example under Wine up to the script's snapshot of that name (its first one unless
  // named), by the script's input; then the same input headless, on a screen of the window's
  // client size.
  // A program whose picture fills its window is found by where the picture's top row is shown
  // (the window's own caption and size are given then), the others by the white they leave.
  void RunBoth(const std::string& exe, const std::string& host, const std::string& script,
               const std::string& caption = Caption, const TPngPicture* filling = nullptr,
               const std::string& until = "") {
    ASSERT_TRUE(wine_.Ready()) << "Xvfb or wineserver did not start";
    program_ = wine_.Start(exe);
    const unsigned long window = wine_.Probe().FindWindow(caption, Patience);
    ASSERT_NE(window, 0u) << program_->ErrorOutput();
    ASSERT_TRUE(Eventually(
        [&] {
          client_ = filling ? PlaceOf(window, *filling) : wine_.ClientOf(window);
          return !client_.IsEmpty();
        },
        Patience));

    const std::string snapshot =
        testing::TempDir() + "wine-example-" + std::to_string(getpid()) + ".png";
    std::ostringstream headless;
    headless << "screen " << client_.Width() << ' ' << client_.Height() << '\n';
    for (const std::string& line : ScriptLines(script)) {
      std::istringstream words(line);
      std::string verb, name;
      words >> verb >> name;
      // The headless screen is the window's; what the guide records is not this test's.
      if (verb == "screen" || verb == "record" || verb == "snapshot-at-end") continue;
      if (verb == "snapshot") {
        if (!until.empty() && name != until) continue;
        headless << "snapshot " << snapshot << '\n';
        break;
      }
      headless << line << '\n';
      std::vector<std::string> input = XdotoolArguments(line, client_);
      if (input.empty()) continue;
      // Each step given time for the program's loop to see it, as the script's waits do.
      input.insert(input.end(), {"sleep", "0.1"});
      Xdotool(input);
    }
    headless << "key Escape\n";
    const std::string scriptPath = snapshot + ".txt";
    std::ofstream(scriptPath) << headless.str();
    RunToEnd({host, "--script", scriptPath}, {});
    expected_ = ReadPng(snapshot);
    ASSERT_EQ(expected_.Width, client_.Width()) << "no snapshot from " << host;
  }

  testing::AssertionResult ShowsTheHeadlessPicture() {
    const TPicture expected{expected_.Width, expected_.Height, expected_.Pixels};
    TPicture shown;
    if (Eventually([&] { return (shown = wine_.Shown(client_)).Pixels == expected.Pixels; },
                   Patience))
      return testing::AssertionSuccess();
    return SamePicture(shown, expected);
  }

  // Where the picture's top-left corner is shown, and as far right and down as its top row and
  // left column go on: the client area, which may show less of the picture than it has.
  TRect PlaceOf(unsigned long window, const TPngPicture& picture) {
    const TSize screen = wine_.Probe().ScreenSize();
    // Around the window's bounds, which hold Wine's frame.
    const TRect bounds = wine_.Probe().ClientBounds(window);
    const TRect frame =
        TRect{bounds.Left - 40, bounds.Top - 40, bounds.Right + 40, bounds.Bottom + 40}.Intersect(
            {0, 0, screen.Width, screen.Height});
    const TPicture shown = wine_.Shown(frame);
    constexpr std::int32_t Corner = 16;
    for (std::int32_t y = 0; y + Corner <= shown.Height; ++y) {
      for (std::int32_t x = 0; x + Corner <= shown.Width; ++x) {
        std::int32_t width = 0, height = 0;
        while (x + width < shown.Width && width < picture.Width &&
               shown.At(x + width, y) == picture.At(width, 0))
          ++width;
        while (y + height < shown.Height && height < picture.Height &&
               shown.At(x, y + height) == picture.At(0, height))
          ++height;
        if (width >= Corner && height >= Corner) {
          return {frame.Left + x, frame.Top + y, frame.Left + x + width, frame.Top + y + height};
        }
      }
    }
    return {};
  }

  void Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ASSERT_EQ(wine_.Run(command), 0);
  }
  std::string X(std::int32_t x) { return std::to_string(client_.Left + x); }
  std::string Y(std::int32_t y) { return std::to_string(client_.Top + y); }

  // Ends the example as its users do: a key or a double click, then the closing box's OK.
  void EndWith(const std::vector<std::string>& input) {
    Xdotool(input);
    ASSERT_NE(wine_.Probe().FindWindow("Malorix", Patience), 0u) << "no closing box";
    Xdotool({"key", "Return"});
    EXPECT_EQ(program_->Wait(Patience), 0);
  }

  TWineSession& wine_ = TWineSession::Get();
  std::unique_ptr<TChildProcess> program_;
  TRect client_;
  TPngPicture expected_;
};
}  // namespace

TEST_F(ExamplesOnWine, TheSpiral) {
  RunBoth(SPIRAL_EXE, SPIRAL, Guide("spiral.txt"));
  if (HasFatalFailure()) return;
  EXPECT_TRUE(ShowsTheHeadlessPicture());
  EndWith({"key", "space"});
}

TEST_F(ExamplesOnWine, TheSketchDrawnWithTheMouse) {
  RunBoth(SKETCHPAD_EXE, SKETCHPAD, Guide("sketchpad.txt"));
  if (HasFatalFailure()) return;
  EXPECT_TRUE(ShowsTheHeadlessPicture());
  EndWith({"mousemove", X(300), Y(20), "click", "--repeat", "2", "--delay", "80", "1"});
}

// The picture viewer reads its pictures from the folder it runs in: the Windows build's, where
// they lie beside it, for both runs.
TEST_F(ExamplesOnWine, ThePicturesAndTheLadybirdMovedByTheArrowKeys) {
  const std::filesystem::path folder = std::filesystem::path(PICTUREVIEWER_EXE).parent_path();
  const TPngPicture garden = ReadPng((folder / "garden.png").string());
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  RunBoth(PICTUREVIEWER_EXE, PICTUREVIEWER, Guide("pictureviewer.txt"), "Bilder", &garden);
  std::filesystem::current_path(before);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(ShowsTheHeadlessPicture());
  EndWith({"mousemove", X(300), Y(20), "click", "--repeat", "2", "--delay", "80", "1"});
}

// The outside project's program of the third edition's names, built on the kit's ZIP by its test
// (Zip.OutsideProjectOnTheKitsZip, in the Windows build), in that build's folder beside its
// picture: A held and the wheel turned, against the same source built here, run scripted there.
TEST_F(ExamplesOnWine, TheThirdEditionBuiltOnTheZip) {
  const std::filesystem::path folder = std::filesystem::path(THIRDEDITION_EXE).parent_path();
  ASSERT_TRUE(std::filesystem::exists(THIRDEDITION_EXE))
      << "no " << THIRDEDITION_EXE << ": the ZIP's test builds it";
  const std::string script = SOURCE_DIR "tests/install/outside/thirdedition.txt";
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  // Its first picture, scripted, finds the window: the frame along its edges is its top row.
  RunToEnd({THIRDEDITION, "--script", script}, {});
  const TPngPicture start = ReadPng("thirdedition-start.png");
  RunBoth(THIRDEDITION_EXE, THIRDEDITION, script, "Dritte Ausgabe", &start, "thirdedition.png");
  std::filesystem::current_path(before);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(ShowsTheHeadlessPicture());
  EndWith({"keyup", "a", "key", "x"});
}
