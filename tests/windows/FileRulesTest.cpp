// The file rules where Windows has them: a read-only file, a folder, a device and a file of
// several hard links are refused and left as they were; a symbolic link's target is written; a
// plain file is replaced whole.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/AtomicFile.h"

namespace {
namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileRulesTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("file-rules-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    for (const auto& entry : fs::directory_iterator(folder_))
      SetFileAttributesA(entry.path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(folder_);
  }
  std::string Old(const std::string& name) const {
    std::ofstream(folder_ / name, std::ios::binary) << "old";
    return (folder_ / name).string();
  }
  // The folder's names, so that a temporary file left behind shows.
  std::size_t Count() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {}));
  }

  fs::path folder_;
};

TEST_F(FileRulesTest, WhatMayNotBeReplacedIsRefusedAndKept) {
  const std::string readOnly = Old("read-only.png");
  ASSERT_TRUE(SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string linked = Old("linked.png");
  ASSERT_TRUE(CreateHardLinkA((folder_ / "other.png").string().c_str(), linked.c_str(), nullptr));
  fs::create_directory(folder_ / "folder");
  struct TCase {
    std::string Path, Error;
  };
  for (const TCase& c : {
           TCase{readOnly, "the file is write-protected"},
           TCase{linked, "the file has 2 hard links, which a new file would part"},
           TCase{(folder_ / "folder").string(), "it is a folder, not a file"},
           TCase{"NUL", "it is a device, not a file"},
       }) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(WriteFileAtomically(c.Path, "new", 3), c.Error);
  }
  EXPECT_EQ(Contents(readOnly), "old");
  EXPECT_EQ(Contents(linked), "old");
  EXPECT_EQ(Count(), 4u);
}

TEST_F(FileRulesTest, APlainFileIsReplacedWhole) {
  const std::string plain = Old("plain.png");
  EXPECT_EQ(WriteFileAtomically(plain, "new", 3), "");
  EXPECT_EQ(Contents(plain), "new");
  EXPECT_EQ(Count(), 1u);
}

TEST_F(FileRulesTest, ASymbolicLinksTargetIsWritten) {
  const std::string target = Old("target.png");
  const std::string link = (folder_ / "link.png").string();
  // Wine answers that it made the link and makes none.
  if (!CreateSymbolicLinkA(link.c_str(), target.c_str(), 0) ||
      GetFileAttributesA(link.c_str()) == INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "this system makes no symbolic links";
  EXPECT_EQ(WriteFileAtomically(link, "linked", 6), "");
  EXPECT_EQ(Contents(target), "linked");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Count(), 2u);
}

}  // namespace
