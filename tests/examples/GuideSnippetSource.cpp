// Makes one program of the guide's snippets: GuideSnippetSource GUIDE OUT writes, for every
// block of docs/kit.md marked as a snippet, an entry that gives it what a program around it
// would have (the screen, a keyboard, a mouse and a pen, unless the snippet makes its own), and a
// main that runs the entry its first argument names: `guide_snippets NAME --script FILE`.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "GuideSnippets.h"

namespace {
struct TPrelude {
  const char* Type;
  const char* Name;
  const char* Make;
};

// The screen first: a pen made before it cannot draw.
const TPrelude Preludes[] = {{"Bildschirm", "screen", "Bildschirm::Create()"},
                             {"Tastatur", "keyboard", "Tastatur::Create()"},
                             {"Maus", "mouse", "Maus::Create()"},
                             {"Buntstift", "pen", "Buntstift::Create()"}};

std::string Owned(const TPrelude& prelude) {
  return std::string("TOwned<") + prelude.Type + "> " + prelude.Name;
}

// A snippet that opens the screen itself gets nothing made before it.
void WriteEntry(std::ostream& out, const TGuideBlock& block, const std::string& guidePath) {
  out << "void Snippet_" << block.Snippet << "() {\n";
  const bool ownScreen = block.Code.find(Owned(Preludes[0])) != std::string::npos;
  for (const TPrelude& prelude : Preludes)
    if (!ownScreen && block.Code.find(Owned(prelude)) == std::string::npos)
      out << "  " << Owned(prelude) << " = " << prelude.Make << ";\n";
  out << "  {\n#line " << block.FirstLine << " \"" << guidePath << "\"\n"
      << block.Code << "  }\n}\n\n";
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: GuideSnippetSource GUIDE OUT\n";
    return 2;
  }
  std::ostringstream guide;
  guide << std::ifstream(argv[1]).rdbuf();
  std::ostringstream out;
  out << "// Made by GuideSnippetSource from " << argv[1] << ": do not edit.\n"
      << "#include <cstdint>\n#include <cstring>\n#include <string>\n\n"
      << "#include \"kit/mMalorix.h\"\n#include \"platform/ProgramEntry.h\"\n\n"
      << "namespace {\n";
  std::ostringstream table;
  for (const TGuideBlock& block : GuideBlocks(guide.str())) {
    if (block.Language != "cpp" || block.Snippet.empty()) continue;
    WriteEntry(out, block, argv[1]);
    table << "    {\"" << block.Snippet << "\", Snippet_" << block.Snippet << "},\n";
  }
  out << "struct TSnippet {\n  const char* Name;\n  TProgramEntry Entry;\n};\n"
      << "const TSnippet Snippets[] = {\n"
      << table.str() << "};\n}  // namespace\n\n"
      << "int main(int argc, char** argv) {\n"
      << "  for (const TSnippet& snippet : Snippets)\n"
      << "    if (argc > 1 && std::strcmp(argv[1], snippet.Name) == 0) {\n"
      << "      argv[1] = argv[0];\n"
      << "      return RunProgram(argc - 1, argv + 1, snippet.Entry);\n"
      << "    }\n"
      << "  return 2;\n}\n";
  std::ofstream file(argv[2]);
  file << out.str();
  return file.flush() ? 0 : 1;
}
