// Malorix, the drawing kit: the screen window and its event recorders, the mouse and keyboard
// that a program polls, and the turtle pens that draw on the window.
//
// A program creates the screen first and releases it last. Every query and every drawing
// operation first lets the platform dispatch the waiting window messages, so the recorders only
// change inside kit operations, never while the program's own code runs between them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Classes.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"

// ---- Key codes ---------------------------------------------------------------------------------
// Special keys share the 8-bit code space with typed characters and are not told apart.
constexpr char KeyEnter = 0;
constexpr char KeyF1 = 1, KeyF2 = 2, KeyF3 = 3, KeyF4 = 4, KeyF5 = 5, KeyF6 = 6, KeyF7 = 7,
               KeyF8 = 8, KeyF9 = 9, KeyF10 = 10, KeyF11 = 11, KeyF12 = 12;
constexpr char KeyPrint = 13, KeyScroll = 14, KeyPause = 15, KeyTab = 16, KeyInsert = 17,
               KeyDelete = 18, KeyHome = 19, KeyEnd = 20, KeyPageUp = 21, KeyPageDown = 22,
               KeyRight = 23, KeyUp = 24, KeyLeft = 26, KeyDown = 27;

// ---- Screen window and event recorders ---------------------------------------------------------

// The mouse recorder: the latest position and button states of the window's mouse events.
class TMouseStat : public TObject {
 public:
  TMouseStat() = default;

  void HandleMouseDown(TObject* sender, TMouseButton button, TShiftState shift, std::int32_t x,
                       std::int32_t y);
  void HandleMouseMove(TObject* sender, TShiftState shift, std::int32_t x, std::int32_t y);
  void HandleMouseUp(TObject* sender, TMouseButton button, TShiftState shift, std::int32_t x,
                     std::int32_t y);
  void HandleDblClick(TObject* sender);

  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool ButtonDown[3] = {false, false, false};
  bool ButtonReleased[3] = {false, false, false};
  bool DoubleClicked = false;
};

// The keyboard buffer: the key codes of the window's key events, oldest first.
class Tastaturpuffer : public TObject {
 public:
  Tastaturpuffer() = default;

  void HandleKeyDown(TObject* sender, std::uint16_t& key, TShiftState shift);
  void HandleKeyPress(TObject* sender, char& key);
  // Lets the platform dispatch every waiting window message.
  void PumpMessages();
  void Append(char code);
  // The oldest code; 0 when nothing waits.
  char First() const;
  void RemoveFirst();
  bool IsEmpty() const;

 private:
  // Codes before head_ are taken; they are dropped in bulk so that taking one stays cheap.
  std::string pending_;
  std::size_t head_ = 0;
};

// The screen: the one window of the run. All the state it stands for is kit-wide.
class Bildschirm : public TObject {
 public:
  // Opens the window: maximised, white, captioned, painted, and the platform's active form.
  static TOwned<Bildschirm> Create();

  // The window's client size; neither pumps messages.
  std::int32_t Width() const;
  std::int32_t Height() const;
  // Release: the closing box "Beenden" near the window's bottom-right corner, then the object
  // is freed; the window stays as it is.
  void BeforeDestruction() override;

  // Static because the window outlives the screen object that Release frees.
  static void HandleCloseQuery(TObject* sender, bool& canClose);

  Bildschirm() = default;
};

// ---- Kit-wide variables ------------------------------------------------------------------------
extern TForm* ScreenForm;
extern Bildschirm* CurrentScreen;
extern Tastaturpuffer* KeyBuffer;
extern TMouseStat* MouseRecorder;
// The character codes that text shows as blanks: 0 to 28.
extern bool ControlCharSet[256];

// ---- Mouse queries ----------------------------------------------------------------------------

class Maus : public TObject {
 public:
  static TOwned<Maus> Create();

  void Refresh();
  bool IsDown();
  bool IsPressed();
  bool TakeDoubleClick();
  bool WasDoubleClicked();
  double XPosition();
  double YPosition();

  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool LeftDown = false;
  bool LeftReleased = false;
  bool DoubleClicked = false;
  bool RightDown = false;
  bool RightReleased = false;

  Maus() = default;
};

// ---- Keyboard queries --------------------------------------------------------------------------

class Tastatur : public TObject {
 public:
  static TOwned<Tastatur> Create();

  bool KeyAvailable();
  // The oldest waiting code, which stays waiting; on misuse the blank.
  char CurrentKey();
  // Removes the oldest waiting code; on misuse removes nothing.
  void DiscardKey();

  std::uint8_t ErrorCount = 0;

  Tastatur() = default;

 private:
  void ReportMisuse();
};

// ---- Pens --------------------------------------------------------------------------------------

enum TDrawMode : std::uint8_t { dmNormal, dmErase, dmToggle };

// The turtle pen.
class Stift : public TObject {
 public:
  static TOwned<Stift> Create();

  virtual void DrawText(const std::string& text);
  virtual void Forward(double distance);
  virtual void MoveTo(double x, double y);
  virtual void TurnBy(double degrees);
  virtual void TurnTo(double degrees);
  virtual void PenDown();
  virtual void PenUp();
  virtual void Normal();
  virtual void Erase();
  virtual void Toggle();
  virtual void DrawRectangle(double width, double height);
  virtual void DrawCircle(double radius);
  virtual double XPosition();
  virtual double YPosition();
  virtual double Heading();
  virtual void WriteText(const std::string& text);
  virtual void WriteNumber(double value);

  // Release: pumps messages, then frees the platform pen and brush; the drawing stays.
  ~Stift() override;

  // The pen's creation ends here, through the virtual table, in the concrete pen's Normal.
  void AfterConstruction() override;

  Stift();

 private:
  using TShapeCall = void (TCanvas::*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t);
  // Copies the pen's own Pen and Brush into the shared canvas.
  void LoadCanvas();
  // DrawRectangle and DrawCircle: the pen lowered for the shape, the box truncated to pixels.
  void DrawShape(TShapeCall shape, long double left, long double top, long double right,
                 long double bottom);

 protected:
  TCanvas* Canvas;
  std::unique_ptr<TPen> Pen;
  std::unique_ptr<TBrush> Brush;
  TColor Color;
  bool PenIsDown;
  TBrushStyle BrushStyle;
  TColor BackgroundColor;
  std::int32_t LineWidth;
  double Angle;
  TDrawMode Mode;
  double X;
  double Y;
};

// The coloured pen: colours by number or value, fill patterns and line widths.
class Buntstift : public Stift {
 public:
  static TOwned<Buntstift> Create();

  void Normal() override;
  void Erase() override;
  void SetColor(std::int32_t color);
  void SetLineWidth(std::int32_t width);
  void SetPenWidth(std::int32_t width);
  void SetFillPattern(std::int32_t pattern);

  void AfterConstruction() override;

  Buntstift() = default;

 protected:
  TColor FillColor = 0;
};

// The colour of a colour number 0 to 12; any other value is itself the colour.
TColor ColorFromNumber(std::int32_t number);
