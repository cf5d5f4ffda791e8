// Reading the guide's code blocks (GuideSnippets.h).
#include "GuideSnippets.h"

#include <sstream>

namespace {
// The file of the last link "](../path)" in a line; empty when there is none.
std::string LinkedFile(const std::string& line) {
  const std::size_t start = line.rfind("](../");
  if (start == std::string::npos) return "";
  const std::size_t end = line.find(')', start);
  return end == std::string::npos ? "" : line.substr(start + 5, end - start - 5);
}

const std::string SnippetMark = "<!-- snippet ";
}  // namespace

std::vector<TGuideBlock> GuideBlocks(const std::string& guideText) {
  std::vector<TGuideBlock> blocks;
  std::istringstream guide(guideText);
  std::string line, quotes, snippet;
  bool inBlock = false;
  int number = 0;
  while (std::getline(guide, line)) {
    ++number;
    if (inBlock) {
      if (line.starts_with("```"))
        inBlock = false;
      else
        blocks.back().Code += line + "\n";
    } else if (line.starts_with("```")) {
      inBlock = true;
      blocks.push_back({line.substr(3), "", number + 1, quotes, snippet});
      quotes.clear();
      snippet.clear();
    } else if (line.starts_with(SnippetMark)) {
      const std::size_t end = line.find(' ', SnippetMark.size());
      snippet = line.substr(SnippetMark.size(), end - SnippetMark.size());
    } else if (!line.empty()) {
      // Only the paragraph right before a block introduces a quotation.
      quotes = line.ends_with(":") ? LinkedFile(line) : "";
    }
  }
  return blocks;
}
