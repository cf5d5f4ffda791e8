// The guide, docs/kit.md, shows the examples as they are: each picture is what its script in
// docs/pictures makes the example draw now, and each piece of code it quotes from a file is in
// that file.
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "ExampleRun.h"

namespace {
const std::string Pictures = SOURCE_DIR "docs/pictures/";

std::string Contents(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

// The file of the last link "](../path)" in a line; empty when there is none.
std::string LinkedFile(const std::string& line) {
  const std::size_t start = line.rfind("](../");
  if (start == std::string::npos) return "";
  const std::size_t end = line.find(')', start);
  return end == std::string::npos ? "" : line.substr(start + 5, end - start - 5);
}

struct TGuidePicture {
  const char* Program;
  std::string Name;
};

void PrintTo(const TGuidePicture& picture, std::ostream* out) {
  *out << picture.Name;
}

const TGuidePicture GuidePictures[] = {{SPIRAL, "spiral"},       {SKETCHPAD, "sketchpad"},
                                       {CATCHGAME, "catchgame"}, {GUESSNUMBER, "guessnumber"},
                                       {HOUSE, "house"},         {DICEGAME, "dicegame"}};
}  // namespace

class GuidePicture : public ScriptedExample, public testing::WithParamInterface<TGuidePicture> {};

TEST_P(GuidePicture, IsWhatItsScriptedRunDraws) {
  const TGuidePicture& picture = GetParam();
  const TExampleRun run = RunWith(picture.Program, {"--script", Pictures + picture.Name + ".txt"});
  EXPECT_EQ(run.Out, EndedWithTheClosingBox);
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
  std::istringstream guide(Contents(SOURCE_DIR "docs/kit.md"));
  std::string line, source, block;
  bool inBlock = false;
  int quotations = 0;
  while (std::getline(guide, line)) {
    if (line.starts_with("```")) {
      if (inBlock && !source.empty()) {
        ++quotations;
        EXPECT_NE(Contents(SOURCE_DIR + source).find(block), std::string::npos)
            << "docs/kit.md quotes from " << source << " what it does not hold:\n"
            << block;
        source.clear();
      }
      inBlock = !inBlock;
      block.clear();
    } else if (inBlock) {
      block += line + "\n";
    } else if (!line.empty()) {
      source = line.ends_with(":") ? LinkedFile(line) : "";
    }
  }
  EXPECT_EQ(quotations, 9);
}
