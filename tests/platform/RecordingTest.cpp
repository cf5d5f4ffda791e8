// The record line and the recordings it makes: how the line is read, and which frames a
// recording takes, of what rectangle and for how long, as the file's own chunks say.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "PngReader.h"
#include "platform/headless/Recording.h"
#include "platform/headless/Script.h"

namespace {
struct TRecordLine {
  const char* Line;
  const char* Path;  // nullptr: the line is refused with Error
  std::int64_t Every;
  const char* Error;
};

TEST(RecordLineTest, TakesThePathToTheEndOrToEveryNms) {
  const TRecordLine lines[] = {
      {"record run.png", "run.png", 40, ""},
      {"record my run.png  every 100 ms ", "my run.png", 100, ""},
      {"record every.png every 20 ms", "every.png", 20, ""},
      {"record run.png every 60000 ms", "run.png", 60000, ""},
      {"record", nullptr, 0, "usage: record FILE [every N ms]"},
      {"record run.png every 19 ms", nullptr, 0, "\"19\" is out of range (20 to 60000)"},
      {"record run.png every ten ms", nullptr, 0, "\"ten\" is not a whole number"},
  };
  for (const TRecordLine& line : lines) {
    const TScript script = ParseScript(line.Line, "s.txt");
    if (!line.Path) {
      ASSERT_EQ(script.Errors.size(), 1u) << line.Line;
      EXPECT_EQ(script.Errors[0], std::string("s.txt:1: ") + line.Error);
      continue;
    }
    ASSERT_TRUE(script.Errors.empty()) << line.Line << ": " << script.Errors[0];
    ASSERT_EQ(script.Inputs.size(), 1u);
    const auto& record = std::get<TInputRecord>(script.Inputs[0]);
    EXPECT_EQ(record.Path, line.Path);
    EXPECT_EQ(record.EveryMilliseconds, line.Every);
  }
}

// A frame's control chunk: its rectangle and how many milliseconds it shows.
struct TFrameControl {
  std::uint32_t Width, Height, X, Y, Milliseconds;
  bool operator==(const TFrameControl&) const = default;
};

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// The frames' controls, and the frame count of acTL.
std::vector<TFrameControl> Frames(const std::string& path, std::uint32_t& count) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::vector<TFrameControl> frames;
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t length = BigEndian(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    const std::size_t data = at + 8;
    if (type == "acTL") count = BigEndian(bytes, data);
    if (type == "fcTL") {
      const std::uint32_t delay = BigEndian(bytes, data + 20);
      frames.push_back({BigEndian(bytes, data + 4), BigEndian(bytes, data + 8),
                        BigEndian(bytes, data + 12), BigEndian(bytes, data + 16),
                        (delay >> 16) * 1000 / (delay & 0xFFFF)});
    }
    at = data + length + 4;
  }
  return frames;
}

TEST(RecordingTest, TakesChangedRectanglesOnlyWhenTheTimeHasComeOrASnapshotAsks) {
  const std::string path = testing::TempDir() + "recording-" + std::to_string(getpid()) + ".png";
  TSurface surface(40, 30, clWhite);
  TRecording recording(path, 40, surface, 0);
  std::int64_t presents = 0;
  const auto draw = [&](std::int32_t x, std::int32_t y, TColor color) {
    surface.Row(y)[x] = color;
    ++presents;
  };

  draw(5, 6, clRed);
  EXPECT_EQ(recording.Sample(surface, presents, 20, false), "");   // too soon: no frame
  EXPECT_EQ(recording.Sample(surface, presents, 40, false), "");   // a frame of (5, 6)
  EXPECT_EQ(recording.Sample(surface, presents, 200, false), "");  // nothing new
  draw(30, 20, clBlue);
  draw(10, 2, clBlue);
  EXPECT_EQ(recording.Sample(surface, presents, 210, true), "");  // forced: (10..30, 2..20)
  draw(10, 2, clBlue);                                            // an update that changes no pixel
  EXPECT_EQ(recording.Sample(surface, presents, 300, false), "");
  draw(0, 0, clBlack);
  EXPECT_EQ(recording.Sample(surface, presents, 300, true), "");  // takes the place of none
  ASSERT_EQ(recording.Finish(310), "");

  std::uint32_t count = 0;
  const std::vector<TFrameControl> frames = Frames(path, count);
  EXPECT_EQ(count, 4u);
  const std::vector<TFrameControl> expected = {
      {40, 30, 0, 0, 40}, {1, 1, 5, 6, 170}, {21, 19, 10, 2, 90}, {1, 1, 0, 0, 40}};
  EXPECT_EQ(frames, expected);
  // The default image is the first frame, which decoders without animation show.
  const TPngPicture first = ReadPng(path);
  ASSERT_EQ(first.Width, 40);
  EXPECT_EQ(first.At(5, 6), clWhite);
  std::remove(path.c_str());
}

TEST(RecordingTest, AFrameAtTheMomentOfTheLastTakesItsPlaceAndAResizeStopsIt) {
  const std::string path = testing::TempDir() + "merged-" + std::to_string(getpid()) + ".png";
  TSurface surface(20, 20, clWhite);
  TRecording recording(path, 40, surface, 0);
  surface.Row(1)[1] = clRed;
  EXPECT_EQ(recording.Sample(surface, 1, 40, false), "");
  surface.Row(9)[9] = clRed;
  EXPECT_EQ(recording.Sample(surface, 2, 40, true), "");  // one frame of (1..9, 1..9)
  surface.Resize(30, 20, clWhite);
  EXPECT_EQ(recording.Sample(surface, 3, 100, false), "stopped: the window changed its size");
  EXPECT_EQ(recording.Sample(surface, 4, 200, false), "");  // said once
  ASSERT_EQ(recording.Finish(100), "");
  std::uint32_t count = 0;
  const std::vector<TFrameControl> expected = {{20, 20, 0, 0, 40}, {9, 9, 1, 1, 60}};
  EXPECT_EQ(Frames(path, count), expected);
  std::remove(path.c_str());
}
}  // namespace
