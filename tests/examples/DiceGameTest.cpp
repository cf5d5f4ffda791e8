// The dice game, run scripted: each throw's picture is, to the pixel, two dice of some faces and
// their sum as drawn here by a kit pen; the throws vary, a scripted run repeats exactly, and a
// key other than the space bar ends the game.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ExampleRun.h"

namespace {
const std::string Throw = "key Space\nwait 100\n";

// The pips of each face, as columns and rows -1, 0 or 1 from the die's centre.
const std::vector<std::pair<int, int>> Faces[7] = {
    {},
    {{0, 0}},
    {{-1, -1}, {1, 1}},
    {{-1, -1}, {0, 0}, {1, 1}},
    {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
    {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
    {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
};

// The game's window after that many throws, the last of these faces.
TPicture Expected(int throws, int first, int second) {
  WipeReferenceWindow();
  TOwned<Buntstift> pen = Buntstift::Create();
  pen->SetFillPattern(1);
  pen->SetTextSize(32);
  pen->MoveTo(10, 8);
  pen->WriteText("W\xFCrfelspiel");
  pen->SetTextSize(14);
  pen->MoveTo(10, 46);
  pen->WriteText("Leertaste: w\xFCrfeln, andere Taste: Ende");
  if (throws == 0) return ReferencePicture();
  pen->SetTextSize(18);
  pen->MoveTo(10, 64);
  pen->WriteText("Wurf " + std::to_string(throws));
  pen->SetColorValue(0x3C6E00);
  pen->MoveTo(0, 90);
  pen->DrawRectangle(320, 110);
  const int faces[2] = {first, second};
  for (int die = 0; die < 2; ++die) {
    const double left = 30 + 80 * die;
    pen->SetColorValue(0xE1F5FA);
    pen->MoveTo(left, 102);
    pen->DrawRectangle(60, 60);
    pen->SetColor(0);
    for (const auto& [column, row] : Faces[faces[die]]) {
      pen->MoveTo(left + 30 + 17 * column, 132 + 17 * row);
      pen->DrawCircle(6);
    }
  }
  pen->SetColorValue(0xFFFFFF);
  pen->SetTextSize(48);
  pen->MoveTo(200, 108);
  pen->WriteText("= " + std::to_string(first + second));
  if (first == second) {
    pen->SetColorValue(0x00DCFF);
    pen->SetTextSize(24);
    pen->MoveTo(200, 162);
    pen->WriteText("Pasch!");
  }
  return ReferencePicture();
}

// The faces whose picture after that many throws the snapshot is; none when it is no such picture.
std::optional<std::pair<int, int>> FacesShown(const TPicture& snapshot, int throws) {
  for (int first = 1; first <= 6; ++first)
    for (int second = 1; second <= 6; ++second)
      if (SamePicture(snapshot, Expected(throws, first, second))) return {{first, second}};
  return std::nullopt;
}
}  // namespace

using DiceGame = ScriptedExample;

TEST_F(DiceGame, EachThrowShowsTwoDiceAndTheirSumAndTheThrowsVary) {
  std::string script = "wait 100\nsnapshot throw0.png\n";
  for (int i = 1; i <= 6; ++i) script += Throw + "snapshot throw" + std::to_string(i) + ".png\n";
  const TExampleRun run = Run(DICEGAME, script + "key a\n");
  EXPECT_EQ(run.Out, EndedWithTheClosingBox);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(SamePicture(Snapshot("throw0.png"), Expected(0, 1, 1)));
  std::vector<std::pair<int, int>> thrown;
  for (int i = 1; i <= 6; ++i) {
    const std::optional<std::pair<int, int>> faces =
        FacesShown(Snapshot("throw" + std::to_string(i) + ".png"), i);
    ASSERT_TRUE(faces) << "throw " << i << " shows no two dice of the game";
    thrown.push_back(*faces);
  }
  // Six throws alike would be no chance.
  EXPECT_NE(std::count(thrown.begin(), thrown.end(), thrown.front()), 6);
}

TEST_F(DiceGame, AScriptedRunThrowsTheSameEveryTime) {
  const std::string script = Throw + Throw + Throw + "snapshot dice.png\nkey Enter\n";
  ASSERT_EQ(Run(DICEGAME, script).ExitCode, 0);
  const TPicture first = Snapshot("dice.png");
  ASSERT_EQ(Run(DICEGAME, script).ExitCode, 0);
  EXPECT_TRUE(SamePicture(Snapshot("dice.png"), first));
}
