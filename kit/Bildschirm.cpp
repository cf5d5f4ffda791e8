// The screen: opening the one window of the run, wiring its events to the recorders, the two
// ways the window ends a run (the closing box of Release, the close request), and what the
// program does to the whole window (clearing, holding updates back, saving the picture).
#include <algorithm>
#include <functional>

#include "mMalorix.h"
#include "platform/Dialogs.h"
#include "platform/KitCall.h"
#include "platform/PngFile.h"
#include "platform/SysUtils.h"

namespace {
// Opens the one window; place gives it its caption, bounds and state while it is hidden.
TOwned<Bildschirm> Open(const std::function<void(TForm&)>& place) {
  TOwned<Bildschirm> screen = Construct<Bildschirm>();
  TMouseStat* recorder = new TMouseStat;  // lives until the process ends
  MouseRecorder = recorder;
  Application.Initialize();
  Application.CreateForm(ScreenForm);
  TForm& form = *ScreenForm;
  place(form);
  form.SetColor(clWhite);
  // Bound to this recorder, not to the variable: a later screen's recorder must not hear this
  // window.
  form.OnMouseDown = std::bind_front(&TMouseStat::HandleMouseDown, recorder);
  form.OnMouseMove = std::bind_front(&TMouseStat::HandleMouseMove, recorder);
  form.OnMouseUp = std::bind_front(&TMouseStat::HandleMouseUp, recorder);
  form.OnDblClick = std::bind_front(&TMouseStat::HandleDblClick, recorder);
  form.OnKeyDown = std::bind_front(&Tastaturpuffer::HandleKeyDown, KeyBuffer);
  form.OnKeyPress = std::bind_front(&Tastaturpuffer::HandleKeyPress, KeyBuffer);
  form.OnKeyUp = std::bind_front(&Tastaturpuffer::HandleKeyUp, KeyBuffer);
  form.OnDeactivate = std::bind_front(&Tastaturpuffer::HandleDeactivate, KeyBuffer);
  form.OnMouseWheel = std::bind_front(&TMouseStat::HandleMouseWheel, recorder);
  form.OnCloseQuery = &Bildschirm::HandleCloseQuery;
  form.Show();
  form.Repaint();
  form.Update();
  CurrentScreen = screen.get();
  return screen;
}
}  // namespace

TOwned<Bildschirm> Bildschirm::Create() {
  return Open([](TForm& form) {
    form.SetCaption("Malorix Version 2.3.2");
    form.SetTop(5);
    form.SetLeft(5);
    // Explicit bounds first, while the form is hidden; the maximised state applies when shown.
    form.SetHeight(Screen.Height() - 74);
    form.SetWidth(Screen.Width() - 20);
    form.SetWindowState(wsMaximized);
    form.SetAlign(alClient);
  });
}

TOwned<Bildschirm> Bildschirm::Create(std::int32_t width, std::int32_t height,
                                      const std::string& caption) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  return Open([&](TForm& form) {
    form.SetCaption(caption);
    // At least a pixel, and no larger than the work area holds with the frame around it.
    const auto fit = [](std::int32_t asked, std::int32_t room, std::int32_t frame) {
      return std::clamp(asked, 1, std::max(room - frame, 1));
    };
    const TRect work = Screen.WorkAreaRect();
    form.SetClientWidth(0);
    form.SetClientHeight(0);  // the outer size is now the frame's
    form.SetClientWidth(fit(width, work.Width(), form.Width()));
    form.SetClientHeight(fit(height, work.Height(), form.Height()));
    form.SetLeft(work.Left + (work.Width() - form.Width()) / 2);
    form.SetTop(work.Top + (work.Height() - form.Height()) / 2);
    form.SetWindowState(wsNormal);
  });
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
  // The picture the program left reaches the screen before the box, updates begun or not.
  while (ScreenForm->UpdateDepth() > 0) ScreenForm->EndUpdate();
  // Near the inside's bottom-right corner, wherever the window is on the screen; a frame that
  // reaches beyond the work area, as a maximised window's may, counts from the work area's corner.
  const TRect work = Screen.WorkAreaRect();
  const TPoint at = ScreenForm->Origin();
  const TPoint origin{std::max(at.X, work.Left), std::max(at.Y, work.Top)};
  MessageDlgPos("Beenden", mtCustom, MsgDlgButtons(mbOK), 0, origin.X + Width() - 110,
                origin.Y + Height() - 80);
}

void Bildschirm::HandleCloseQuery(TObject*, bool& canClose) {
  canClose = true;
  Halt();
}

void Bildschirm::BeginUpdate() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  if (ScreenForm) ScreenForm->BeginUpdate();
}

void Bildschirm::EndUpdate() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  if (ScreenForm) ScreenForm->EndUpdate();
}

void Bildschirm::Clear() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  if (ScreenForm) ScreenForm->Repaint();
}

bool Bildschirm::SaveToFile(const std::string& path) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  const std::string error =
      ScreenForm ? WritePngFile(ScreenForm->Surface(), path) : "Es gibt noch kein Fenster";
  if (error.empty()) return true;
  MessageDlg("Das Bild konnte nicht in der Datei \"" + path + "\" gespeichert werden: " + error,
             mtError, MsgDlgButtons(mbOK), 0);
  return false;
}
