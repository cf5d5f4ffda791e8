// The checked script: the checker's own end line, the snapshots with their references, and the
// scripts it refuses before anything runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/PngFile.h"
#include "tools/check/CheckedScript.h"

namespace {
// Each test gets a folder holding two white pictures: the reference house.png, and house-roof.png,
// which a snapshot named roof.png is compared with.
class CheckedScriptTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders; the
    // closing slash lets file names be appended directly.
    folder_ = testing::TempDir() + "checked-script-" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(folder_);
    const TSurface white(4, 3, clWhite);
    for (const char* name : {"house.png", "house-roof.png"})
      ASSERT_EQ(WritePngFile(white, folder_ + name), "");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Load(const std::string& text, TCheckedScript& checked) {
    // The temporary stream is closed at the end of this statement, so the script is fully on disk
    // before it is loaded.
    std::ofstream(folder_ + "s.txt") << text;
    return LoadCheckedScript(folder_ + "s.txt", folder_ + "house.png", checked);
  }

  std::string folder_;
};

TEST_F(CheckedScriptTest, AddsTheEndPictureAndFindsEachSnapshotsReference) {
  TCheckedScript checked;
  // The last line has no line break, so the loader must add one before its own end line.
  ASSERT_EQ(Load("screen 4 3\nrecord run.png\nsnapshot roof.png\nkey x", checked), "");
  EXPECT_EQ(checked.Text, "screen 4 3\nrecord run.png\nsnapshot roof.png\nkey x\nsnapshot-at-end " +
                              std::string(EndPictureName) + "\n");
  ASSERT_EQ(checked.Pictures.size(), 2u);
  // The end picture comes first, ahead of the script's snapshots.
  EXPECT_EQ(checked.Pictures[0].Label, "the end");
  EXPECT_EQ(checked.Pictures[1].ReferencePath, folder_ + "house-roof.png");
  EXPECT_EQ(checked.Pictures[1].Reference.Width, 4);
  EXPECT_EQ(checked.Recording, "run.png");
}

TEST_F(CheckedScriptTest, RefusesFoldersTwiceUsedNamesMissingReferencesAndBadLines) {
  struct TCase {
    const char* Script;
    const char* Problem;  // the start of what is said after the script's path
  } cases[] = {
      {"snapshot pics/roof.png\n", ": pics/roof.png: each snapshot and recording needs"},
      {"snapshot roof.png\nrecord roof.png\n", ": roof.png: each snapshot and recording needs"},
      {"snapshot malorix-check-end.png\n", ": malorix-check-end.png: each snapshot"},
      {"snapshot wall.png\n", "cannot read the reference"},
      {"jump 3\n", ":1: unknown command"},
  };
  for (const TCase& test : cases) {
    TCheckedScript checked;
    // The message begins with the script's path, which varies by run, so the problem is searched
    // for within it.
    const std::string problems = Load(test.Script, checked);
    EXPECT_NE(problems.find(test.Problem), std::string::npos) << test.Script << problems;
  }
}
}  // namespace
