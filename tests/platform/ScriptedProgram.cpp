// A tiny program on the platform, run by the scripted-run tests: one maximised white window
// that reacts to typed characters (b beeps, m, e and u show boxes, t starts a tone, s shows the
// random numbers' starting seed, p marks the last press in red, h halts, q returns; o asks for more
// memory than any machine has, O does so where no exception may leave) and otherwise polls.
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/ProgramEntry.h"
#include "platform/SysUtils.h"

namespace {

// Beyond any address space, yet within what a vector may be asked for.
constexpr std::size_t Impossible = std::size_t{1} << 62;
std::vector<char> hog;

void AskTooMuch() {
  hog.resize(Impossible);
}

void TinyProgram() {
  Application.Initialize();
  TForm* form = nullptr;
  Application.CreateForm(form);
  form->SetColor(clWhite);
  form->SetWindowState(wsMaximized);
  bool done = false;
  TPoint pressed;
  form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, std::int32_t x, std::int32_t y) {
    pressed = {x, y};
  };
  form->OnKeyPress = [&](TObject*, char& key) {
    const TMsgDlgButtons ok = MsgDlgButtons(mbOK);
    switch (key) {
      case 'b':
        Beep();
        break;
      case 'm':
        MessageDlgPos("Hallo \"Welt\"", mtCustom, ok, 0, form->ClientWidth() - 110, -1);
        break;
      case 'e':
        MessageDlg("Fehler", mtError, ok, 0);
        break;
      case 'u':
        MessageDlg(
            "Gr\xFC\xDF"
            "e",
            mtCustom, ok, 0);
        break;
      case 'U':
        MessageDlg(
            "Gr\xC3\xBC\xC3\x9F"
            "e \xE2\x86\x92 \xE2\x82\xAC",
            mtCustom, ok, 0);
        break;
      case 'p':
        form->Canvas().SetPixel(pressed.X, pressed.Y, clRed);
        break;
      case 'o':
        AskTooMuch();
        break;
      case 'O':
        [&]() noexcept { AskTooMuch(); }();
        break;
      case 't':
        StartTone(440, 250);
        EndTone(false);
        break;
      case 's':
        MessageDlg(std::to_string(StartingRandomSeed()), mtInformation, ok, 0);
        break;
      case 'h':
        Halt();
      case 'q':
        done = true;
        break;
    }
  };
  form->Show();
  form->Repaint();
  while (!done) Application.ProcessMessages();
}

}  // namespace

int main(int argc, char** argv) {
  return RunScripted(argc, argv, TinyProgram);
}
