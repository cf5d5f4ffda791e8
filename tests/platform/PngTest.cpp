// Writing a surface to a PNG file: every pixel's colour in place, an older file replaced whole,
// and failures that say why and leave neither half a file nor a temporary one behind.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "PngReader.h"
#include "platform/PngFile.h"

namespace {

namespace fs = std::filesystem;

// A fresh, empty folder for one test.
fs::path FreshFolder(const std::string& name) {
  // The process id keeps test runs going on at the same time out of each other's folders;
  // remove_all clears what an earlier process with the same id may have left.
  const fs::path folder =
      fs::path(::testing::TempDir()) / ("png_test_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// The order of a directory_iterator is unspecified, so a comparison with a list of several names
// would need sorting first.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// Files of this process may grow to 'bytes' while it lives; writes beyond fail with EFBIG.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // By default SIGXFSZ ends the process; once it is ignored, the write itself returns the error.
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit drops: the hard one stays, so the destructor may raise the soft one
    // again without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = nullptr;
};

TEST(PngTest, WritesEveryPixelInItsColourOverAnOlderFile) {
  const fs::path folder = FreshFolder("pixels");
  const std::string path = (folder / "picture.png").string();
  std::ofstream(path) << "an older file";
  TSurface surface(3, 2, clWhite);
  surface.Row(0)[0] = clRed;
  surface.Row(0)[2] = clBlue;
  // Red is the lowest byte of a TColor: this is red 0x56, green 0x34, blue 0x12, so swapped
  // channels would read back as 0x563412.
  surface.Row(1)[1] = 0x00123456;
  ASSERT_EQ(WritePngFile(surface, path), "");
  const TPngPicture picture = ReadPng(path);
  ASSERT_EQ(picture.Width, 3);
  ASSERT_EQ(picture.Height, 2);
  EXPECT_EQ(picture.Pixels,
            (std::vector<TColor>{clRed, clWhite, clBlue, clWhite, 0x123456, clWhite}));
  EXPECT_EQ(FileNames(folder), std::vector<std::string>{"picture.png"});
  fs::remove_all(folder);
}

TEST(PngTest, FailuresSayWhyAndLeaveNoFileBehind) {
  const fs::path folder = FreshFolder("failures");
  EXPECT_EQ(WritePngFile(TSurface(2, 2), (folder / "missing" / "x.png").string()),
            "No such file or directory");
  EXPECT_EQ(WritePngFile(TSurface(0, 5), (folder / "never.png").string()),
            "the window has no pixels");
  fs::create_directory(folder / "a-folder");
  EXPECT_EQ(WritePngFile(TSurface(2, 2), (folder / "a-folder").string()),
            "it is a folder, not a file");
  // Checked after all three failures: neither never.png nor a temporary file exists, and the
  // folder in the way is still there.
  EXPECT_EQ(FileNames(folder), std::vector<std::string>{"a-folder"});
  fs::remove_all(folder);
}

TEST(PngTest, AFullDiskKeepsTheOlderFileWhole) {
  const fs::path folder = FreshFolder("full");
  const std::string path = (folder / "picture.png").string();
  std::ofstream(path) << "older";
  // 64 x 64 pixels of three bytes are 12288 bytes, scattered so that compression does not bring
  // the file below the 1000 allowed.
  TSurface noisy(64, 64);
  for (std::int32_t y = 0; y < 64; ++y)
    for (std::int32_t x = 0; x < 64; ++x) noisy.Row(y)[x] = (x * 7919u + y * 104729u) * 2654435761u;
  {
    // The limit holds for the whole process, so the block ends it before anything else is written.
    const TFileSizeLimit limit(1000);
    EXPECT_EQ(WritePngFile(noisy, path), "File too large");
  }
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "older");
  EXPECT_EQ(FileNames(folder), std::vector<std::string>{"picture.png"});
  fs::remove_all(folder);
}

}  // namespace
