// Halt's unwinding in a scripted process: the diary program ended by Esc, by the close button
// and by its closing box keeps every line of its file, and while it unwinds it shows no closing
// box and draws nothing.
#include <fstream>
#include <sstream>

#include "tests/support/ScriptedProcess.h"

namespace {
constexpr TSize Screen{120, 80};

struct TEnding {
  const char* Name;
  const char* Script;
  const char* Out;
  bool Released;
};

void PrintTo(const TEnding& ending, std::ostream* out) {
  *out << ending.Name;
}

std::string DiaryLines(bool released) {
  std::string lines;
  for (int line = 1; line <= 100; ++line) lines += "line " + std::to_string(line) + "\n";
  return released ? lines + "end\n" : lines;
}

const TEnding Endings[] = {
    {"Esc", "key Esc\n",
     "box mtCustom \"Malorix\" \"Der Benutzer beendet das Programm vorzeitig mit der ESC-Taste\" "
     "at centred centred\nexit 0\n",
     false},
    {"CloseButton", "close\n", "exit 0\n", false},
    {"ClosingBox", "type q\n", "box mtCustom \"Malorix\" \"Beenden\" at 10 0\nexit 0\n", true},
};

class Unwinding : public ScriptedProcess, public testing::WithParamInterface<TEnding> {
 protected:
  Unwinding() : ScriptedProcess("unwinding") {}
};

TEST_P(Unwinding, KeepsTheWholeFileAndTheWindowAsItWas) {
  const TEnding& ending = GetParam();
  WriteScript(Screen, std::string("snapshot-at-end end.png\nwait 50 ms\n") + ending.Script);
  const TProcessRun run = Execute(DIARY_PROGRAM, {"diary", "--script", "script.txt"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, std::string("ready\n") + ending.Out);
  std::ifstream diary(Folder() + "diary.txt");
  std::stringstream text;
  text << diary.rdbuf();
  EXPECT_EQ(text.str(), DiaryLines(ending.Released));
  // The figure's line across the top is drawn only when it is released the ordinary way.
  const TPicture end = Snapshot("end.png");
  ASSERT_EQ(end.Width, Screen.Width);
  EXPECT_EQ(end.At(50, 5), ending.Released ? clBlack : clWhite);
}

INSTANTIATE_TEST_SUITE_P(EachWayOut, Unwinding, testing::ValuesIn(Endings),
                         [](const auto& info) { return std::string(info.param.Name); });
}  // namespace
