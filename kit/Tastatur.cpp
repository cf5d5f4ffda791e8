// The keyboard as a program polls it, and the escalating report of its misuse.
#include "mMalorix.h"
#include "platform/Dialogs.h"
#include "platform/SysUtils.h"

TOwned<Tastatur> Tastatur::Create() {
  return Construct<Tastatur>();
}

bool Tastatur::KeyAvailable() {
  KeyBuffer->PumpMessages();
  return !KeyBuffer->IsEmpty();
}

char Tastatur::CurrentKey() {
  KeyBuffer->PumpMessages();
  if (!KeyBuffer->IsEmpty()) return KeyBuffer->First();
  ReportMisuse();
  return ' ';
}

void Tastatur::DiscardKey() {
  KeyBuffer->PumpMessages();
  if (!KeyBuffer->IsEmpty()) {
    KeyBuffer->RemoveFirst();
    return;
  }
  ReportMisuse();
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
