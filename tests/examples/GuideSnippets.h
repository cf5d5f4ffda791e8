// The guide's code blocks as the tests see them: docs/kit.md read into its fenced blocks, each
// with its language (```cpp: "cpp"), where it stands, the file it quotes ("From [x](../x):" before
// it) and the name that a line
// <!-- snippet NAME --> before it gives it, which makes it a program of its own.
#pragma once

#include <string>
#include <vector>

struct TGuideBlock {
  std::string Language;
  std::string Code;
  int FirstLine = 0;    // of the code, in the guide
  std::string Quotes;   // the quoted file, relative to the repository; empty when none
  std::string Snippet;  // the snippet's name; empty when it is not one
};

std::vector<TGuideBlock> GuideBlocks(const std::string& guideText);
