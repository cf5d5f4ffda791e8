// The guessing game, run scripted: a game won and a game lost, each against the same lines
// written here by a kit pen, numbers typed and corrected included.
#include <string>
#include <vector>

#include "ExampleRun.h"

namespace {
// Half a second of the program's clock before the first key makes the number 51.
const std::string Start = "wait 500 ms\nkey Space\nwait 100\n";
const std::string End = "wait 1000\nsnapshot game.png\nkey Space\n";

std::string Guesses(const std::vector<std::string>& typed) {
  std::string script;
  for (const std::string& text : typed) script += "type " + text + "\nkey Enter\n";
  return script;
}

struct TAnswer {
  std::string Guess;
  std::string Hint;
  TColor Color;
};

const TColor TooSmall = 0xC85A00, TooLarge = 0x003CC8, Right = 0x008C00;

// The game's window after these answers and its last line.
TPicture Expected(const std::vector<TAnswer>& answers, const std::string& last) {
  WipeReferenceWindow();
  TOwned<Buntstift> pen = Buntstift::Create();
  const auto line = [&](double y, const std::string& text) {
    pen->SetColor(0);
    pen->MoveTo(10, y);
    pen->WriteText(text);
  };
  line(10, "Ich denke mir eine Zahl von 1 bis 100.");
  line(30, "Du hast 8 Versuche. Los mit einer Taste!");
  for (std::size_t i = 0; i < answers.size(); ++i) {
    line(60 + 20.0 * i, "Versuch " + std::to_string(i + 1) + ": " + answers[i].Guess);
    pen->SetColorValue(answers[i].Color);
    pen->WriteText("  " + answers[i].Hint);
  }
  line(220, last);
  return ReferencePicture();
}
}  // namespace

using GuessNumber = ScriptedExample;

TEST_F(GuessNumber, AnswersEachGuessUntilItIsRight) {
  // A slip: Enter on "7x" beeps, and Backspace takes it back. The player thinks for three
  // seconds of the program's clock, which goes on while ReadNumber waits.
  const TExampleRun run = Run(GUESSNUMBER, Start + "wait 3000 ms\n" + Guesses({"50", "7x"}) +
                                               "key Backspace\nkey Backspace\n" +
                                               Guesses({"75", "+6.2e1", "5.1e1"}) + End);
  EXPECT_EQ(run.Out, "beep\n" + EndedWithTheClosingBox);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(SamePicture(Snapshot("game.png"), Expected({{"50", "zu klein", TooSmall},
                                                          {"75", "zu gro\xDF", TooLarge},
                                                          {"+6.2e1", "zu gro\xDF", TooLarge},
                                                          {"5.1e1", "richtig!", Right}},
                                                         "Gefunden in 4 Versuchen.")));
}

TEST_F(GuessNumber, EightWrongGuessesLoseAndShowTheNumber) {
  const std::vector<std::string> typed = {"1", "2", "99", "3", "98", "4", "97", "-5"};
  const TExampleRun run = Run(GUESSNUMBER, Start + Guesses(typed) + End);
  EXPECT_EQ(run.Out, EndedWithTheClosingBox);
  EXPECT_EQ(run.ExitCode, 0);
  std::vector<TAnswer> answers;
  for (const std::string& guess : typed) {
    const bool small = guess != "99" && guess != "98" && guess != "97";
    answers.push_back({guess, small ? "zu klein" : "zu gro\xDF", small ? TooSmall : TooLarge});
  }
  EXPECT_TRUE(SamePicture(Snapshot("game.png"), Expected(answers, "Schade! Es war die 51.")));
}

TEST_F(GuessNumber, EscOrTheCloseButtonWhileANumberIsTypedEndTheGame) {
  const TExampleRun escaped = Run(GUESSNUMBER, Start + "type 12\nkey Esc\n");
  EXPECT_EQ(escaped.Out,
            "box mtCustom \"Malorix\" \"Der Benutzer beendet das Programm vorzeitig mit der "
            "ESC-Taste\" at centred centred\nexit 0\n");
  EXPECT_EQ(escaped.ExitCode, 0);
  const TExampleRun closed = Run(GUESSNUMBER, Start + "type 12\nclose\n");
  EXPECT_EQ(closed.Out, "exit 0\n");
  EXPECT_EQ(closed.ExitCode, 0);
}
