// The platform's application object, forms and screen: one top-level window per form, its
// content a pixel surface drawn through the form's canvas, its input delivered as events while
// the application processes messages. The window system behind it is a backend (Backend.h).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "Canvas.h"
#include "Classes.h"
#include "raster/Surface.h"

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

using TShiftState = std::uint8_t;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32,
                      ssDouble = 64;
// The shift state's flag of a held mouse button.
constexpr TShiftState ButtonState(TMouseButton button) {
  return button == mbLeft ? ssLeft : button == mbRight ? ssRight : ssMiddle;
}

enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
enum TAlign : std::uint8_t { alNone, alClient };

using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift,
                                       std::int32_t x, std::int32_t y)>;
using TMouseMoveEvent =
    std::function<void(TObject* sender, TShiftState shift, std::int32_t x, std::int32_t y)>;
using TNotifyEvent = std::function<void(TObject* sender)>;
using TKeyEvent = std::function<void(TObject* sender, std::uint16_t& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;
// Notches of the mouse wheel, positive away from the user.
using TMouseWheelEvent = std::function<void(TObject* sender, std::int32_t notches)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

class TNativeWindow;

class TForm : public TObject {
 public:
  TForm();
  ~TForm() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // Outer bounds in screen pixels.
  std::int32_t Top() const { return top_; }
  std::int32_t Left() const { return left_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  void SetTop(std::int32_t top);
  void SetLeft(std::int32_t left);
  void SetWidth(std::int32_t width);
  void SetHeight(std::int32_t height);
  // Given while hidden, it takes effect when the form is shown.
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState state);
  // alClient: the form is fitted to the desktop's work area when shown and after every change of
  // its size other than minimising.
  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  std::int32_t ClientWidth() const { return clientWidth_; }
  std::int32_t ClientHeight() const { return clientHeight_; }
  // Given while hidden: the outer width or height that gives the window this client size in the
  // frame the window system puts around a new window.
  void SetClientWidth(std::int32_t width);
  void SetClientHeight(std::int32_t height);
  // The screen position of the window's top-left corner, its frame included; the bounds' while
  // hidden.
  TPoint Origin() const;
  TCanvas& Canvas() { return canvas_; }
  bool Visible() const { return window_ != nullptr; }

  // Makes the form visible, brings it to the front and activates it.
  void Show();
  // Erases the whole client area to the form's colour and shows it at once.
  void Repaint();
  // Shows whatever is still waiting to be shown.
  void Update();
  // What is drawn from BeginUpdate on reaches the screen at the matching EndUpdate, all at once;
  // they nest, and only the outermost EndUpdate shows. An EndUpdate too many does nothing.
  void BeginUpdate();
  void EndUpdate();
  // How many BeginUpdate calls wait for their EndUpdate.
  std::int32_t UpdateDepth() const { return updateDepth_; }

  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnDblClick;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;
  TMouseWheelEvent OnMouseWheel;
  // The window lost the keyboard's focus (or a message box took it): keys held now are released.
  TNotifyEvent OnDeactivate;
  TCloseQueryEvent OnCloseQuery;

  // What a backend calls, from inside Application.ProcessMessages or a modal loop, to hand the
  // window's input to the form with the platform's meaning. The input is queued, and the
  // handlers run in Application.ProcessMessages once the backend's pump has returned: never
  // inside the window toolkit's frames, so that Halt may unwind from a handler.
  void DispatchMouseDown(TMouseButton button, TShiftState shift, std::int32_t x, std::int32_t y);
  void DispatchMouseMove(TShiftState shift, std::int32_t x, std::int32_t y);
  void DispatchMouseUp(TMouseButton button, TShiftState shift, std::int32_t x, std::int32_t y);
  void DispatchDblClick();
  // One key stroke: the virtual-key code, then the 8-bit character it produced (-1 for none).
  // Tab without Ctrl and Alt is a dialog key: neither dispatched nor turned into a character.
  void DispatchKey(std::uint16_t virtualKey, TShiftState shift, int character);
  // A key let go, by its virtual-key code.
  void DispatchKeyUp(std::uint16_t virtualKey, TShiftState shift);
  // Whole notches of the wheel, positive away from the user; a backend whose wheel turns in
  // smaller steps adds them up until a notch is full.
  void DispatchMouseWheel(std::int32_t notches);
  // The window lost the keyboard's focus.
  void DispatchDeactivate();
  // The user asked to close the window: OnCloseQuery decides; a closed main form ends the run.
  void DispatchCloseRequest();
  // The backend's window got a new client size. The surface follows it up to the screen's size
  // (beyond, nothing could be seen) and keeps what a smaller size hid; area it never had is the
  // form's colour.
  void ClientResized(std::int32_t width, std::int32_t height);

  TSurface& Surface() { return surface_; }
  TNativeWindow* NativeWindow() { return window_.get(); }

 private:
  friend class TApplication;
  struct TQueuedInput;
  void ApplyBounds();
  void Queue(const TQueuedInput& input);
  // Runs the handler of one queued input.
  void Deliver(const TQueuedInput& input);

  std::string caption_;
  std::int32_t top_ = 0, left_ = 0, width_ = 320, height_ = 240;
  TWindowState windowState_ = wsNormal;
  TAlign align_ = alNone;
  TColor color_ = 0xF0F0F0;
  std::int32_t clientWidth_ = 0, clientHeight_ = 0;
  TSurface surface_;
  TCanvas canvas_;
  std::unique_ptr<TNativeWindow> window_;
  std::int32_t updateDepth_ = 0;
  // What changed since the outermost BeginUpdate.
  TRect unshown_;
};

// One input a backend dispatched, waiting for its handler.
struct TForm::TQueuedInput {
  enum TKind : std::uint8_t {
    MouseDown,
    MouseMove,
    MouseUp,
    DblClick,
    Key,
    KeyUp,
    Wheel,
    Deactivate,
    CloseRequest
  };
  TForm* Form = nullptr;
  TKind Kind = MouseMove;
  TMouseButton Button = mbLeft;
  TShiftState Shift = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::uint16_t VirtualKey = 0;
  int Character = -1;
};

class TApplication : public TObject {
 public:
  // Prepares the application object; starts the backend chosen before.
  void Initialize();
  // Creates a plain form owned by the application; the first becomes the main form.
  void CreateForm(TForm*& form);
  // Dispatches every waiting message, also those arriving meanwhile; never waits. Does nothing
  // while Halt unwinds, and ends the run if called after its unwinding was caught.
  void ProcessMessages();
  TForm* MainForm() const { return mainForm_; }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }

  // Runs the handlers of the input dispatched so far, oldest first; a handler that pumps again
  // goes on with the rest. ProcessMessages does it once the backend's pump has returned; a
  // backend without a window toolkit's frames to protect (headless) may do it after each input,
  // so that what a handler drew is there for the input after it.
  void RunQueuedHandlers();

  // The program took an input it had been given and kept (a key from its own buffer): it is
  // working through its input, not idle, however long that takes.
  void NoteInputTaken() { ++inputsTaken_; }
  std::uint64_t InputsTaken() const { return inputsTaken_; }

 private:
  friend class TForm;
  void Forget(const TForm* form);

  TForm* mainForm_ = nullptr;
  std::string title_ = "Malorix";
  std::deque<TForm::TQueuedInput> queued_;
  std::uint64_t inputsTaken_ = 0;
};

class TScreen : public TObject {
 public:
  // The pixel size of the whole primary screen.
  std::int32_t Width() const;
  std::int32_t Height() const;
  // The desktop's work area: the screen without its panels.
  TRect WorkAreaRect() const;
  // The form shown or activated last; none before the first is shown.
  TForm* ActiveForm() const { return activeForm_; }
  void SetActiveForm(TForm* form) { activeForm_ = form; }

 private:
  TForm* activeForm_ = nullptr;
};

extern TApplication& Application;
extern TScreen& Screen;
