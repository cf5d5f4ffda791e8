// The guide, docs/kit.md, shows the examples as they are: each picture is what its script in
// docs/pictures makes the example draw now, each piece of code it quotes from a file is in that
// file, and every other piece of code runs as it stands, in a program of its own.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "ExampleRun.h"
#include "GuideSnippets.h"

namespace {
const std::string Pictures = SOURCE_DIR "docs/pictures/";

std::string Contents(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

struct TGuidePicture {
  const char* Program;
  std::string Name;
  // What the run logs before its closing box: the catch game's tones.
  std::string Heard;
};

void PrintTo(const TGuidePicture& picture, std::ostream* out) {
  *out << picture.Name;
}

const TGuidePicture GuidePictures[] = {{SPIRAL, "spiral", ""},
                                       {SKETCHPAD, "sketchpad", ""},
                                       {CATCHGAME, "catchgame", "tone 880 100\ntone 880 100\n"},
                                       {GUESSNUMBER, "guessnumber", ""},
                                       {HOUSE, "house", ""},
                                       {PICTUREVIEWER, "pictureviewer", ""},
                                       {DICEGAME, "dicegame", ""}};
}  // namespace

class GuidePicture : public ScriptedExample, public testing::WithParamInterface<TGuidePicture> {};

TEST_P(GuidePicture, IsWhatItsScriptedRunDraws) {
  const TGuidePicture& picture = GetParam();
  // The picture viewer's pictures, in the folder it runs in.
  for (const char* name : {"garden.png", "ladybird.png"}) {
    std::filesystem::copy_file(SOURCE_DIR "examples/pictures/" + std::string(name),
                               Folder() + "/" + name);
  }
  const TExampleRun run = RunWith(picture.Program, {"--script", Pictures + picture.Name + ".txt"});
  EXPECT_EQ(run.Out, picture.Heard + EndedWithTheClosingBox);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(
      SamePicture(Snapshot(picture.Name + ".png"), ReadPicture(Pictures + picture.Name + ".png")))
      << "the examples draw differently now: make the pictures again with cmake --build BUILD "
         "--target doc-pictures, and look at them";
}

INSTANTIATE_TEST_SUITE_P(Guide, GuidePicture, testing::ValuesIn(GuidePictures),
                         [](const auto& info) { return info.param.Name; });

// A paragraph that ends in a colon after a link to a file, "From [x](../x):", introduces a
// quotation from that file: the fenced block that follows.
TEST(Guide, QuotesItsFilesAsTheyAre) {
  int quotations = 0;
  for (const TGuideBlock& block : GuideBlocks(Contents(SOURCE_DIR "docs/kit.md"))) {
    if (block.Quotes.empty()) continue;
    ++quotations;
    EXPECT_NE(Contents(SOURCE_DIR + block.Quotes).find(block.Code), std::string::npos)
        << "docs/kit.md quotes from " << block.Quotes << " what it does not hold:\n"
        << block.Code;
  }
  EXPECT_EQ(quotations, 11);
}

// What a reader may copy is proved: a piece of code is a quotation of a file that the tests build,
// or a snippet that runs.
TEST(Guide, HasNoCodeThatNothingRuns) {
  for (const TGuideBlock& block : GuideBlocks(Contents(SOURCE_DIR "docs/kit.md")))
    EXPECT_FALSE(block.Language == "cpp" && block.Quotes.empty() && block.Snippet.empty())
        << "docs/kit.md:" << block.FirstLine << " is neither quoted nor a snippet:\n"
        << block.Code;
}

// Each snippet, with the objects a program around it would have, runs on the script of its
// picture in docs/pictures (and draws that picture) or, without one, with no input at all.
class GuideSnippets : public ScriptedExample {
 protected:
  // The snippet of that name on its own script, which runs on the example screen.
  TExampleRun RunSnippet(const std::string& name, const std::string& script) {
    WriteScript(ExampleScreen, script);
    return RunWith(GUIDE_SNIPPETS, {name, "--script", "script.txt"});
  }
};

class GuideSnippet : public GuideSnippets, public testing::WithParamInterface<std::string> {};

TEST_P(GuideSnippet, RunsAsItStands) {
  const std::string& name = GetParam();
  const std::string script = Pictures + name + ".txt";
  const TExampleRun run = std::filesystem::exists(script)
                              ? RunWith(GUIDE_SNIPPETS, {name, "--script", script})
                              : RunSnippet(name, "");
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.ExitCode, 0) << run.Out;
  if (std::filesystem::exists(Pictures + name + ".png")) {
    EXPECT_TRUE(SamePicture(Snapshot(name + ".png"), ReadPicture(Pictures + name + ".png")))
        << "the snippet draws differently now: make the pictures again with cmake --build BUILD "
           "--target doc-pictures, and look at them";
  }
}

std::vector<std::string> SnippetNames() {
  std::vector<std::string> names;
  for (const TGuideBlock& block : GuideBlocks(Contents(SOURCE_DIR "docs/kit.md")))
    if (!block.Snippet.empty()) names.push_back(block.Snippet);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Guide, GuideSnippet, testing::ValuesIn(SnippetNames()),
                         [](const auto& info) { return info.param; });

// The roof as the guide quotes it, copied into a program of its own, is filled.
TEST_F(GuideSnippets, TheRoofFillsOnItsOwn) {
  const TExampleRun run = RunSnippet("roof", "snapshot-at-end roof.png\n");
  ASSERT_EQ(run.ExitCode, 0);
  EXPECT_EQ(Snapshot("roof.png").At(160, 100), 0x2832BEu);
}
