// The screen: opening the one window of the run, wiring its events to the recorders, and the
// two ways the window ends a run (the closing box of Release, the close request).
#include <functional>

#include "mMalorix.h"
#include "platform/Dialogs.h"
#include "platform/SysUtils.h"

TOwned<Bildschirm> Bildschirm::Create() {
  TOwned<Bildschirm> screen = Construct<Bildschirm>();
  TMouseStat* recorder = new TMouseStat;  // lives until the process ends
  MouseRecorder = recorder;
  Application.Initialize();
  Application.CreateForm(ScreenForm);
  TForm& form = *ScreenForm;
  form.SetCaption("Malorix Version 2.3.2");
  form.SetTop(5);
  form.SetLeft(5);
  // Explicit bounds first, while the form is hidden; the maximised state applies when shown.
  form.SetHeight(Screen.Height() - 74);
  form.SetWidth(Screen.Width() - 20);
  form.SetWindowState(wsMaximized);
  form.SetAlign(alClient);
  form.SetColor(clWhite);
  // Bound to this recorder, not to the variable: a later screen's recorder must not hear this
  // window.
  form.OnMouseDown = std::bind_front(&TMouseStat::HandleMouseDown, recorder);
  form.OnMouseMove = std::bind_front(&TMouseStat::HandleMouseMove, recorder);
  form.OnMouseUp = std::bind_front(&TMouseStat::HandleMouseUp, recorder);
  form.OnDblClick = std::bind_front(&TMouseStat::HandleDblClick, recorder);
  form.OnKeyDown = std::bind_front(&Tastaturpuffer::HandleKeyDown, KeyBuffer);
  form.OnKeyPress = std::bind_front(&Tastaturpuffer::HandleKeyPress, KeyBuffer);
  form.OnCloseQuery = &Bildschirm::HandleCloseQuery;
  form.Show();
  form.Repaint();
  form.Update();
  CurrentScreen = screen.get();
  return screen;
}

std::int32_t Bildschirm::Width() const {
  return ScreenForm ? ScreenForm->ClientWidth() : 0;
}

std::int32_t Bildschirm::Height() const {
  return ScreenForm ? ScreenForm->ClientHeight() : 0;
}

void Bildschirm::BeforeDestruction() {
  // A screen object that never opened a window has no box to show.
  if (!ScreenForm) return;
  MessageDlgPos("Beenden", mtCustom, MsgDlgButtons(mbOK), 0, Width() - 110, Height() - 80);
}

void Bildschirm::HandleCloseQuery(TObject*, bool& canClose) {
  canClose = true;
  Halt();
}
