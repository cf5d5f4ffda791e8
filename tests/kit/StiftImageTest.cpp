// The pen's pictures: a file laid at the pen's position in each of the pen's modes, clipped to
// the window, and the error box for a file that cannot be shown.
#include <filesystem>
#include <fstream>

#include "PenFixture.h"

namespace {
// Three by two pixels, RGBA: red, green wholly transparent, blue half transparent (alpha 128);
// then (10, 20, 30), (200, 100, 50) and black, opaque.
const std::vector<std::uint8_t> kPicture = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9D, 0x74, 0x66,
    0x1A, 0x00, 0x00, 0x00, 0x22, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x05, 0xC1, 0x31, 0x01, 0x00,
    0x10, 0x00, 0x00, 0xC1, 0x9B, 0xCD, 0x66, 0x21, 0x64, 0x12, 0x44, 0x3C, 0xAD, 0xDE, 0x9D, 0x48,
    0xD0, 0x35, 0xE6, 0xEA, 0x9D, 0x1D, 0xFA, 0x74, 0x61, 0x09, 0x14, 0xDA, 0x64, 0x1E, 0xE2, 0x00,
    0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// The red part sits in the low byte of a colour, so the opaque pixel (10, 20, 30) is expected as
// 0x1E140A and (200, 100, 50) as 0x3264C8.
constexpr TColor kRed = 0x0000FF, kGrey = 0x808080;

class StiftImageTest : public PenTest {
 protected:
  void SetUp() override {
    PenTest::SetUp();
    // The folder's name comes from the running test's name, so different tests, even when run at
    // the same time, do not delete each other's files in TearDown.
    folder_ =
        std::filesystem::temp_directory_path() /
        ("kit-image-" + std::to_string(std::hash<std::string>()(
                            ::testing::UnitTest::GetInstance()->current_test_info()->name())));
    std::filesystem::create_directories(folder_);
    Write("picture.png", kPicture);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    PenTest::TearDown();
  }

  // Binary mode keeps the bytes as given, line ends included. The stream is a temporary that
  // closes at the end of its statement, so the file is complete when the path is returned.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::string PicturePath() const { return (folder_ / "picture.png").string(); }

  // The six pixels at (x, y) onwards, row by row.
  std::vector<TColor> Block(std::int32_t x, std::int32_t y) {
    // Rows go from top to bottom and pixels from left to right, the order of kPicture, so an
    // expected list reads like the picture itself.
    std::vector<TColor> block;
    for (std::int32_t dy = 0; dy < 2; ++dy) {
      for (std::int32_t dx = 0; dx < 3; ++dx) block.push_back(Pixel(x + dx, y + dy));
    }
    return block;
  }
  void Paint(std::int32_t x, std::int32_t y, TColor color) {
    for (std::int32_t dy = 0; dy < 2; ++dy) {
      for (std::int32_t dx = 0; dx < 3; ++dx) Canvas().SetPixel(x + dx, y + dy, color);
    }
  }

  std::filesystem::path folder_;
};

TEST_F(StiftImageTest, NormalLaysThePictureOverTheDrawingThroughItsTransparency) {
  auto pen = NewStift();
  Paint(10, 20, kGrey);
  pen->MoveTo(10.7, 20.2);
  // The position (10.7, 20.2) is truncated to the pixel (10, 20). In the third pixel blue gives
  // 49023 / 255 = 192 = 0xC0 and the other two parts give 16383 / 255 = 64 = 0x40.
  ASSERT_TRUE(pen->DrawImage(PicturePath()));
  // Blue at alpha 128 over grey: (0x80 * 127 + 0xFF * 128 + 127) / 255 for blue, 0x40 for the rest.
  EXPECT_EQ(Block(10, 20), (std::vector<TColor>{kRed, kGrey, 0xC04040, 0x1E140A, 0x3264C8, 0}));
  EXPECT_EQ(pen->XPosition(), 10.7);
  EXPECT_EQ(pen->YPosition(), 20.2);
  EXPECT_TRUE(backend_->Boxes().empty());
}

TEST_F(StiftImageTest, ToggleTwiceGivesTheDrawingBackAndOnWhiteShowsThePicturesColours) {
  auto pen = NewStift();
  pen->Toggle();
  Paint(40, 40, kGrey);
  const std::vector<TColor> before = Block(40, 40);
  pen->MoveTo(40, 40);
  pen->DrawImage(PicturePath());
  // Without this check a toggle that drew nothing would also pass the comparison after the second
  // drawing.
  EXPECT_NE(Block(40, 40), before);
  pen->DrawImage(PicturePath());
  EXPECT_EQ(Block(40, 40), before);
  // On white: the opaque pixels and the one at alpha 128 in their colours, the clear one not.
  pen->MoveTo(0, 0);
  pen->DrawImage(PicturePath());
  EXPECT_EQ(Block(0, 0), (std::vector<TColor>{kRed, clWhite, 0xFF0000, 0x1E140A, 0x3264C8, 0}));
}

TEST_F(StiftImageTest, EraseClearsThePicturesPixelsToTheBackground) {
  auto pen = NewStift();
  Paint(5, 5, kGrey);
  pen->Erase();
  pen->MoveTo(5, 5);
  pen->DrawImage(PicturePath());
  // Erasing blends nothing: the half transparent pixel turns wholly white, and only the wholly
  // transparent one keeps the grey beneath it. The grey is painted first because erasing on a
  // white window would show no change.
  EXPECT_EQ(Block(5, 5), (std::vector<TColor>{clWhite, kGrey, clWhite, clWhite, clWhite, clWhite}));
}

TEST_F(StiftImageTest, OnlyThePartOnTheWindowIsDrawn) {
  auto pen = NewStift();
  pen->MoveTo(-1, -1);
  pen->DrawImage(PicturePath());
  // At (-1, -1) the first row and the first column fall outside, so the window's corner shows the
  // second pixel of the second row and black lies to its right.
  EXPECT_EQ(Pixel(0, 0), 0x3264C8u);
  EXPECT_EQ(Pixel(1, 0), 0u);
  EXPECT_EQ(Pixel(2, 0), clWhite);
  EXPECT_EQ(Pixel(0, 1), clWhite);
  pen->MoveTo(638, 479);
  pen->DrawImage(PicturePath());
  // The window is 640 by 480, so only the first two pixels of the top row fit here: red, and the
  // transparent one that leaves white.
  EXPECT_EQ(Pixel(638, 479), kRed);
  EXPECT_EQ(Pixel(639, 479), clWhite);
  // Far off, however far: nothing, at no cost.
  for (double far : {1e12, -1e12, 2147483000.0}) {
    // 1e12 does not fit into 32 bits, and 2147483000 lies just below their limit. A picture wholly
    // off the window still counts as drawn, so the result is true.
    pen->MoveTo(far, far);
    EXPECT_TRUE(pen->DrawImage(PicturePath()));
  }
  // Right and bottom are exclusive: the last ink is the red pixel at (638, 479), which gives 639
  // and 480.
  EXPECT_EQ(InkBounds(Surface()), (TRect{0, 0, 639, 480}));
}

TEST_F(StiftImageTest, AFileThatCannotBeShownGivesABoxNamingItAndItsReason) {
  auto pen = NewStift();
  // Only the end is removed, so the file is still recognised as a PNG and fails for its length,
  // not for its format.
  std::vector<std::uint8_t> cut(kPicture.begin(), kPicture.end() - 20);
  const struct {
    std::string Path;
    const char* Reason;
  } cases[] = {
      {(folder_ / "missing.png").string(), "No such file or directory"},
      {Write("cut.png", cut), "the file ends early (it is cut off)"},
      {Write("text.png", {'h', 'i'}), "the file is neither a PNG nor a BMP picture"},
  };
  for (const auto& c : cases) {
    // The boxes of earlier cases stay in the list, so each case compares with the count just
    // before its own call.
    const std::size_t boxes = backend_->Boxes().size();
    EXPECT_FALSE(pen->DrawImage(c.Path));
    ASSERT_EQ(backend_->Boxes().size(), boxes + 1);
    const TMessageBoxRequest& box = backend_->Boxes().back();
    EXPECT_EQ(box.Kind, mtError);
    EXPECT_EQ(box.Text, "Das Bild \"" + c.Path + "\" konnte nicht gelesen werden: " + c.Reason);
  }
  EXPECT_EQ(InkBounds(Surface()), TRect{});
}
}  // namespace
