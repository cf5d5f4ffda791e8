// The keyboard as a program polls it (the codes typed and the keys held), the escalating report of
// its misuse, and lines and numbers read from it.
#include "LineEditor.h"
#include "NumberText.h"
#include "mMalorix.h"
#include "platform/Dialogs.h"
#include "platform/KitCall.h"
#include "platform/SysUtils.h"

TOwned<Tastatur> Tastatur::Create() {
  return Construct<Tastatur>();
}

bool Tastatur::KeyAvailable() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  return !KeyBuffer->IsEmpty();
}

char Tastatur::CurrentKey() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  if (!KeyBuffer->IsEmpty()) return KeyBuffer->First();
  ReportMisuse();
  return ' ';
}

void Tastatur::DiscardKey() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  if (!KeyBuffer->IsEmpty()) {
    KeyBuffer->RemoveFirst();
    return;
  }
  ReportMisuse();
}

bool Tastatur::IsKeyDown(char key) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  return KeyBuffer->IsHeld(key);
}

std::string Tastatur::ReadLine(Buntstift& pen) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  return TLineEditor(pen).Edit([](const std::string&) { return true; });
}

double Tastatur::ReadNumber(Buntstift& pen) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  const std::string line = TLineEditor(pen).Edit(
      [](const std::string& text) { return NumberFromText(text).has_value(); });
  // Only while Halt unwinds can the line be no number.
  return NumberFromText(line).value_or(0);
}

void Tastatur::ReportMisuse() {
  // The count rises even where no box can be shown yet.
  switch (ErrorCount) {
    case 0:
      if (CurrentScreen)
        MessageDlg("Schwerer Programmierfehler im Umgang mit der Tastatur!", mtError,
                   MsgDlgButtons(mbOK), 0);
      ErrorCount = 1;
      break;
    case 1:
      if (CurrentScreen)
        MessageDlg(
            "Weiterer Tastaturfehler! Solche Programmierfehler werden nun nur noch durch "
            "Tonsignale gemeldet.",
            mtError, MsgDlgButtons(mbOK), 0);
      ErrorCount = 2;
      break;
    default:
      Beep();
      break;
  }
}
