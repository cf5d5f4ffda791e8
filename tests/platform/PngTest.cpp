// Writing a surface to PNG: every pixel's colour in place, and clear failures.
#include <gtest/gtest.h>

#include <unistd.h>

#include "PngReader.h"
#include "platform/headless/PngWriter.h"

namespace {

TEST(PngTest, WritesEveryPixelInItsColour) {
  TSurface surface(3, 2, clWhite);
  surface.Row(0)[0] = clRed;
  surface.Row(0)[2] = clBlue;
  surface.Row(1)[1] = 0x00123456;
  const std::string path = ::testing::TempDir() + "png_test_" + std::to_string(getpid()) + ".png";
  std::string error;
  ASSERT_TRUE(WritePng(surface, path, error)) << error;
  const TPngPicture picture = ReadPng(path);
  std::remove(path.c_str());
  ASSERT_EQ(picture.Width, 3);
  ASSERT_EQ(picture.Height, 2);
  EXPECT_EQ(picture.Pixels,
            (std::vector<TColor>{clRed, clWhite, clBlue, clWhite, 0x123456, clWhite}));
}

TEST(PngTest, FailuresSayWhy) {
  std::string error;
  EXPECT_FALSE(WritePng(TSurface(2, 2), "/nonexistent/dir/x.png", error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_FALSE(WritePng(TSurface(0, 5), ::testing::TempDir() + "never.png", error));
  EXPECT_EQ(error, "the window has no pixels");
}

}  // namespace
