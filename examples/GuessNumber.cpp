// Guess the number: the program thinks of a number from 1 to 100, and the player has eight tries
// to find it, each answered with "zu klein", "zu groß" or "richtig". The numbers are read with
// ReadNumber; a key ends the program.
#include <string>

#include "kit/mMalorix.h"
#include "platform/ProgramEntry.h"

void GuessNumber() {
  TOwned<Bildschirm> screen = Bildschirm::Create();
  TOwned<Tastatur> keyboard = Tastatur::Create();
  TOwned<Buntstift> pen = Buntstift::Create();

  pen->MoveTo(10, 10);
  pen->WriteText("Ich denke mir eine Zahl von 1 bis 100.");
  pen->MoveTo(10, 30);
  pen->WriteText("Du hast 8 Versuche. Los mit einer Taste!");
  // Waits for the key without keeping the CPU busy. How long the player takes to press it, in
  // hundredths of a second, makes the number: nobody takes the same time twice.
  while (!keyboard->KeyAvailable()) Wait(10);
  keyboard->DiscardKey();
  const int secret = 1 + static_cast<int>(Milliseconds() / 10 % 100);

  const TColor tooSmall = ColorFromRGB(0, 90, 200);
  const TColor tooLarge = ColorFromRGB(200, 60, 0);
  const TColor right = ColorFromRGB(0, 140, 0);
  bool found = false;
  int tries = 0;
  while (!found && tries < 8) {
    ++tries;
    pen->SetColor(0);
    pen->MoveTo(10, 40 + 20 * tries);
    pen->WriteText("Versuch " + std::to_string(tries) + ": ");
    // The player types the number where the pen stands; the pen ends after it.
    const double guess = keyboard->ReadNumber(*pen);
    if (guess < secret) {
      pen->SetColorValue(tooSmall);
      pen->WriteText("  zu klein");
    } else if (guess > secret) {
      pen->SetColorValue(tooLarge);
      pen->WriteText("  zu gro\xDF");
    } else {
      pen->SetColorValue(right);
      pen->WriteText("  richtig!");
      found = true;
    }
  }

  pen->SetColor(0);
  pen->MoveTo(10, 220);
  if (found) {
    pen->WriteText("Gefunden in " + std::to_string(tries) + " Versuchen.");
  } else {
    pen->WriteText("Schade! Es war die ");
    pen->WriteNumber(secret);
    pen->WriteText(".");
  }
  while (!keyboard->KeyAvailable()) Wait(10);
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, GuessNumber);
}
