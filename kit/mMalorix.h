// Malorix, the drawing kit: the screen window and its event recorders, the mouse and keyboard
// that a program polls, and the turtle pens that draw on the window.
//
// A program creates the screen first and releases it last. Every query and every drawing
// operation first lets the platform dispatch the waiting window messages, so the recorders only
// change inside kit operations, never while the program's own code runs between them. Esc and
// closing the window end the program from inside whichever operation is running then: started
// through a runner (platform/ProgramEntry.h), the program's stack unwinds first, its objects'
// destructors run and its files are flushed, while the kit's objects draw nothing and show no
// closing box.
//
//   TOwned<Bildschirm> screen = Bildschirm::Create();  // the window, first
//   TOwned<Buntstift> pen = Buntstift::Create();       // pens only once the window is there
//   pen->SetColor(10);                                 // red
//   pen->MoveTo(100, 100);
//   pen->PenDown();
//   pen->Forward(50);                                  // a line 50 pixels to the right
//   pen.reset();                                       // Release, in reverse order
//   screen.reset();                                    // the closing box "Beenden"
//
// Positions are window pixels, as doubles: (0, 0) is the top-left corner of the window's
// inside, x grows to the right and y downwards. Headings are degrees: 0 points right, 90 up.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Classes.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/SysUtils.h"

// ---- Key codes ---------------------------------------------------------------------------------
// What Tastatur::CurrentKey gives for the special keys. A typed character gives its own character
// code ('a', 'A', ' ', 8 for Backspace, 13 for Enter), and the two kinds share one code space:
// 8 is both F8 and Backspace, 13 both Print Screen and the Enter character. Enter gives KeyEnter
// and then 13. No key gives 25 or 28; Esc gives nothing, since it ends the program. Ctrl with a
// letter gives 1 to 26 (Ctrl+A 1, Ctrl+H 8), the same codes as the special keys; Alt with a letter
// or digit gives nothing. Codes are signed chars: a character above 127 is negative, so compare
// with '\xE4' for ä (Windows-1252), never with 'ä' in a UTF-8 source.
constexpr char KeyEnter = 0;
constexpr char KeyF1 = 1, KeyF2 = 2, KeyF3 = 3, KeyF4 = 4, KeyF5 = 5, KeyF6 = 6, KeyF7 = 7,
               KeyF8 = 8, KeyF9 = 9, KeyF10 = 10, KeyF11 = 11, KeyF12 = 12;
constexpr char KeyPrint = 13, KeyScroll = 14, KeyPause = 15, KeyTab = 16, KeyInsert = 17,
               KeyDelete = 18, KeyHome = 19, KeyEnd = 20, KeyPageUp = 21, KeyPageDown = 22,
               KeyRight = 23, KeyUp = 24, KeyLeft = 26, KeyDown = 27;

// ---- Screen window and event recorders ---------------------------------------------------------

// The mouse recorder: the latest position and button states of the window's mouse events. The
// window calls its handlers while messages are processed; programs read it through a Maus.
class TMouseStat : public TObject {
 public:
  TMouseStat() = default;

  // The window's mouse events. The shift state is ignored.
  void HandleMouseDown(TObject* sender, TMouseButton button, TShiftState shift, std::int32_t x,
                       std::int32_t y);
  void HandleMouseMove(TObject* sender, TShiftState shift, std::int32_t x, std::int32_t y);
  void HandleMouseUp(TObject* sender, TMouseButton button, TShiftState shift, std::int32_t x,
                     std::int32_t y);
  void HandleDblClick(TObject* sender);
  // Adds the notches, as far as a 32-bit count goes.
  void HandleMouseWheel(TObject* sender, std::int32_t notches);

  // Where the last press, move or release happened, in window pixels; while a button is held the
  // mouse is followed outside the window too.
  std::int32_t X = 0;
  std::int32_t Y = 0;
  // Indexed by mbLeft, mbRight, mbMiddle: held down now; released at least once (never cleared).
  bool ButtonDown[3] = {false, false, false};
  bool ButtonReleased[3] = {false, false, false};
  // A double click that no Maus has taken yet.
  bool DoubleClicked = false;
  // The wheel's notches that no Maus has taken yet, positive away from the user.
  std::int32_t Wheel = 0;
};

// The keyboard buffer: the key codes of the window's key events, oldest first.
class Tastaturpuffer : public TObject {
 public:
  Tastaturpuffer() = default;

  // The window's key-down: Esc shows its message and ends the program; a special key appends
  // its code (the table above); any other key appends nothing here. Shift, Ctrl and Alt are
  // ignored, and the key is left as it is.
  void HandleKeyDown(TObject* sender, std::uint16_t& key, TShiftState shift);
  // The window's typed character, control characters included: appended as it is.
  void HandleKeyPress(TObject* sender, char& key);
  // The window's key-up: the key is no longer held.
  void HandleKeyUp(TObject* sender, std::uint16_t& key, TShiftState shift);
  // The window lost the keyboard (to another window or a message box): no key is held.
  void HandleDeactivate(TObject* sender);
  // Is the key of this code held (Tastatur::IsKeyDown)? The queue is left as it is.
  bool IsHeld(char code) const;
  // Lets the platform dispatch every waiting window message; never waits for one.
  void PumpMessages();
  // Appends one code after the others.
  void Append(char code);
  // The oldest code, which stays; 0 when nothing waits.
  char First() const;
  // Drops the oldest code; nothing when none waits.
  void RemoveFirst();
  // True when no code waits.
  bool IsEmpty() const;

 private:
  // Codes before head_ are taken; they are dropped in bulk so that taking one stays cheap.
  std::string pending_;
  std::size_t head_ = 0;
  // The keys held now, by virtual-key code.
  std::bitset<256> held_;
};

// The screen: the one window of the run. All the state it stands for is kit-wide.
class Bildschirm : public TObject {
 public:
  // Opens the window: maximised, white, captioned, painted, and the platform's active form.
  // Call it once, before any other kit operation.
  static TOwned<Bildschirm> Create();

  // Opens the window as Create does, but of that client size (its inside: at least 1 pixel,
  // and as large as the desktop's work area holds with the frame around it), centred on the
  // work area, not maximised, with that caption. The closing box comes as usual.
  //
  //   TOwned<Bildschirm> screen = Bildschirm::Create(400, 300, "Fangen");
  static TOwned<Bildschirm> Create(std::int32_t width, std::int32_t height,
                                   const std::string& caption);

  // The size of the window's inside, in pixels; neither pumps messages.
  std::int32_t Width() const;
  std::int32_t Height() const;
  // The whole window white again. Pens stay where they are.
  void Clear();
  // Drawing from BeginUpdate on reaches the screen only at the matching EndUpdate, all at once,
  // so that an animation's frame never shows half drawn. They nest: only the outermost EndUpdate
  // shows; an EndUpdate too many does nothing. Release shows what is still held back before its
  // closing box. Queries and input go on as usual meanwhile.
  //
  //   screen->BeginUpdate();
  //   ball->DrawCircle(10);   // the ball hidden where it was ...
  //   ball->Forward(5);
  //   ball->DrawCircle(10);   // ... and drawn where it is now: the screen shows both at once
  //   screen->EndUpdate();
  void BeginUpdate();
  void EndUpdate();
  // Writes the window's picture to a PNG file, whole or not at all: through a temporary file
  // beside it and a rename, so a failure never leaves half a file or destroys an older one.
  // On failure an error box names the file and the reason, and the answer is false. The picture
  // is what the pens drew, even what an update still holds back from the screen.
  //
  //   if (screen->SaveToFile("haus.png")) pen->WriteText("gespeichert");
  bool SaveToFile(const std::string& path);

  // Release: the closing box "Beenden" near the window's bottom-right corner, then the object
  // is freed; the window stays as it is.
  void BeforeDestruction() override;

  // The window's close request: allows it and ends the program at once, without the closing
  // box. Static because the window outlives the screen object that Release frees.
  static void HandleCloseQuery(TObject* sender, bool& canClose);

  // Use Create.
  Bildschirm() = default;
};

// ---- Kit-wide variables ------------------------------------------------------------------------
// The window, and the screen that opened it; none until Bildschirm::Create.
extern TForm* ScreenForm;
extern Bildschirm* CurrentScreen;
// The one keyboard buffer, there from the kit's start-up on.
extern Tastaturpuffer* KeyBuffer;
// The one mouse recorder, made by Bildschirm::Create.
extern TMouseStat* MouseRecorder;
// The character codes that text shows as blanks: 0 to 28.
extern bool ControlCharSet[256];

// ---- Mouse queries ----------------------------------------------------------------------------

// The mouse as a program polls it. Each query first lets the window deliver its waiting
// messages, copies the mouse recorder into the fields below, and answers from them. Any number
// of Maus objects may exist; they all read the one recorder.
class Maus : public TObject {
 public:
  // A Maus with every field zero or false; reads nothing yet.
  static TOwned<Maus> Create();

  // Brings the fields up to date.
  void Refresh();
  // Is the left button held down? A click that began and ended since the last query is missed.
  bool IsDown();
  // The same as IsDown.
  bool IsPressed();
  // Was there a double click that nobody has taken yet? Takes it, for every Maus: the next
  // query answers false until the next double click.
  bool TakeDoubleClick();
  // The same as TakeDoubleClick.
  bool WasDoubleClicked();
  // The notches the wheel was turned since the last call, by any Maus: positive away from the
  // user (scrolling up), negative towards; 0 when it was not turned. Takes them, as
  // TakeDoubleClick takes a double click.
  //
  //   zoom += mouse->TakeWheel();
  std::int32_t TakeWheel();
  // Where the mouse was at its last event, in window pixels.
  double XPosition();
  double YPosition();

  // The state as of the last query. LeftReleased, RightDown and RightReleased have no query of
  // their own: read them after one. The Released flags, once true, stay true.
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool LeftDown = false;
  bool LeftReleased = false;
  bool DoubleClicked = false;
  bool RightDown = false;
  bool RightReleased = false;

  Maus() = default;
};

class Buntstift;

// ---- Keyboard queries --------------------------------------------------------------------------

// The keyboard as a program polls it: the codes of the keys typed wait in the one KeyBuffer,
// oldest first, shared by every Tastatur. Ask KeyAvailable first: CurrentKey and DiscardKey with
// nothing waiting are a programming error, reported by an error box the first two times and by
// a beep from then on; the program goes on.
class Tastatur : public TObject {
 public:
  static TOwned<Tastatur> Create();

  // Is a key code waiting?
  bool KeyAvailable();
  // The oldest waiting code, which stays waiting; on misuse the blank. ä arrives as -28 ('\xE4').
  char CurrentKey();
  // Removes the oldest waiting code; on misuse removes nothing.
  void DiscardKey();
  // Is that key held down now? For the special keys by their codes (KeyLeft, KeyEnter, ...),
  // the space bar (' '), letters (either case names the same key, Shift or not) and digits;
  // false for any other code. The waiting codes stay as they are: a game reads the arrows held
  // with this and may empty the queue with DiscardKey. A key counts as released when the window
  // loses the focus or a message box opens; one still held after a box counts again from its
  // next repeat.
  //
  //   if (keyboard->IsKeyDown(KeyLeft)) x -= 4;
  bool IsKeyDown(char key);
  // Waits for the user to type a line and gives it in UTF-8 (so that name == "Jürgen" holds in a
  // source saved as UTF-8), without the Enter that ends it. The line is
  // shown as it is typed, at the pen's position as the pen's WriteText shows text, and the pen
  // ends after it. Keys typed before the call count. Backspace (and F8, which gives the same
  // code) takes the last character back and restores what lay under it; every other special key
  // and every Ctrl+letter is ignored. A character that would reach past the window's right edge
  // is refused with a beep. The CPU sleeps while no key waits.
  std::string ReadLine(Buntstift& pen);
  // As ReadLine, for a number: an optional sign, digits with a comma or a point as the decimal
  // separator in every locale, and an optional exponent ("-2,5", "1.5e3", "+7E-2"); blanks around
  // it are allowed.
  // Enter on anything else, or on a number too large for a double, beeps and leaves the line to
  // be corrected; one too small to tell from zero gives 0.
  double ReadNumber(Buntstift& pen);

  // How far the misuse report has gone: 0 at first, then 1, then 2 for good.
  std::uint8_t ErrorCount = 0;

  Tastatur() = default;

 private:
  void ReportMisuse();
};

// ---- Pens --------------------------------------------------------------------------------------

// How a lowered pen draws: in its colour, in the background colour (rubbing out), or inverting
// what lies under it, so that drawing the same thing twice gives the window back.
enum TDrawMode : std::uint8_t { dmNormal, dmErase, dmToggle };

// The turtle pen: a position, a heading, a colour, a line width and a drawing mode. A new pen
// stands at (0, 0) with heading 0, lifted, black, 1 pixel wide, in normal mode. It can only be
// made once the screen is open: a pen made before is an error that ends the program. Pens keep
// no picture; what they drew exists only on the window.
class Stift : public TObject {
 public:
  static TOwned<Stift> Create();

  // Writes the text with its top-left corner at the pen's position, in the pen's colour (the
  // background colour when erasing) and text size, and moves the pen to the text's end without
  // drawing a line. The text's cells are first filled with the colour found under that corner,
  // unless a hatch fill pattern is set. Control characters (codes 0 to 28) show as blanks. A
  // text that is valid UTF-8 shows its characters, any other its bytes as Windows-1252; a
  // character Windows-1252 lacks shows as a box.
  virtual void DrawText(const std::string& text);
  // Goes the distance along the heading (backwards when negative); draws if the pen is down.
  virtual void Forward(double distance);
  // Goes to (x, y); draws a line there, end point included, if the pen is down. Between the
  // coloured pen's BeginFill and EndFill the point joins the outline to fill, pen up or down.
  virtual void MoveTo(double x, double y);
  // Turns counter-clockwise by the degrees (clockwise when negative); the heading stays below
  // 360, but a negative one never wraps: from 0, TurnBy(-30) gives -30, not 330.
  virtual void TurnBy(double degrees);
  // Sets the heading, as given.
  virtual void TurnTo(double degrees);
  // Lowers the pen: moving draws from now on.
  virtual void PenDown();
  // Lifts the pen: moving draws nothing.
  virtual void PenUp();
  // The drawing modes (TDrawMode); each stays until the next. Up or down stays as it was.
  virtual void Normal();
  virtual void Erase();
  virtual void Toggle();
  // A rectangle with its top-left corner at the pen's position, or a circle about it, drawn
  // even with the pen lifted; the pen stays where it is, up or down as it was. Right and bottom
  // are left out: a circle of radius 10 at (30, 30) covers the pixels 20 to 39 both ways.
  virtual void DrawRectangle(double width, double height);
  virtual void DrawCircle(double radius);
  // Where the pen is, and its heading in degrees.
  virtual double XPosition();
  virtual double YPosition();
  virtual double Heading();
  // The same as DrawText.
  virtual void WriteText(const std::string& text);
  // Writes the number as DrawText would: up to 15 significant digits, with the decimal
  // separator of the user's locale ("2,5" in a German one), very large or small ones as 1E20.
  virtual void WriteNumber(double value);
  // Draws the picture file (PNG or BMP) with its top-left corner at the pen's position, in the
  // pen's mode: normal lays it over the drawing (its transparent parts let it show through),
  // toggle combines its pixels with the drawing so that drawing it again gives the drawing back,
  // erase clears its pixels to the background. Pixels at most half opaque are left alone when
  // toggling and erasing. The pen stays where it is, up or down. A file that cannot be read or
  // decoded: an error box naming it and the reason, and false. In a web page the path is
  // relative to the page's address.
  virtual bool DrawImage(const std::string& path);

  // ---- Text sizes ----
  // The height of the text's cells from now on: the nearest of the kit's sizes (14, 18, 24, 32,
  // 39 and 48 pixels with the default face; a tie takes the smaller), so that 0 or less gives the
  // smallest and 1000 the largest. A new pen has the smallest.
  void SetTextSize(std::int32_t pixels);
  // How far WriteText of the text would move the pen, and the height of its cells, in the pen's
  // text size.
  std::int32_t TextWidth(const std::string& text);
  std::int32_t TextHeight();

  // Release: pumps messages, then frees the platform pen and brush; the drawing stays.
  ~Stift() override;

  // The pen's creation ends here, through the virtual table, in the concrete pen's Normal.
  void AfterConstruction() override;

  // Use Create, which runs AfterConstruction too.
  Stift();

 private:
  using TShapeCall = void (TCanvas::*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t);
  // Copies the pen's own Pen and Brush into the shared canvas.
  void LoadCanvas();
  // DrawRectangle and DrawCircle: the pen lowered for the shape, the box truncated to pixels.
  void DrawShape(TShapeCall shape, TExtended left, TExtended top, TExtended right,
                 TExtended bottom);
  // The text as DrawText shows it: control characters as blanks.
  static std::string ShownText(const std::string& text);
  // Sets the shared canvas's font to the pen's text size.
  void LoadTextSize();

 protected:
  // The window's canvas, shared by all pens and borrowed.
  TCanvas* Canvas;
  // The pen's own line and fill settings, copied into the canvas before each drawing.
  std::unique_ptr<TPen> Pen;
  std::unique_ptr<TBrush> Brush;
  TColor Color;
  bool PenIsDown;
  // What shapes are filled with; this, not the style held in Brush, is what drawing applies.
  TBrushStyle BrushStyle;
  // The window's colour when the pen was made: what erasing draws.
  TColor BackgroundColor;
  std::int32_t LineWidth;
  // The heading, in degrees.
  double Angle;
  TDrawMode Mode;
  double X;
  double Y;
  // The corners, in pixels, of the outline that BeginFill began; none outside a fill.
  std::optional<std::vector<TPoint>> FillOutline;
  // The text size asked for by SetTextSize.
  std::int32_t TextSize;

  // Shows the line being read at the pen's position.
  friend class TLineEditor;
};

// The coloured pen: colours by number or value, fill patterns and line widths. A new one is
// black, 1 pixel wide, fills nothing, and stands lifted at (0, 0) in normal mode.
class Buntstift : public Stift {
 public:
  static TOwned<Buntstift> Create();

  // As the pen's; fills are then in the pen's colour.
  void Normal() override;
  // As the pen's; fills are then in the background colour, until SetColor, SetFillPattern or
  // WriteText gives them the pen's colour again: a rectangle drawn after those paints.
  void Erase() override;
  // The colour of lines, fills and texts: a colour number 0 to 12 (ColorFromNumber) or any
  // other colour value. Lines take it at once, in erase mode too (a lowered pen then draws in
  // it) until the pen is lowered again.
  void SetColor(std::int32_t color);
  // The line width in pixels; a negative one leaves the lines as wide as they were.
  void SetLineWidth(std::int32_t width);
  // The same as SetLineWidth.
  void SetPenWidth(std::int32_t width);
  // As SetColor, but the value is always a colour value, 0x00BBGGRR: SetColorValue(5) is a
  // nearly black red, not green. With ColorFromRGB: SetColorValue(ColorFromRGB(255, 128, 0)).
  void SetColorValue(TColor value);
  // How rectangles, circles and filled outlines are filled: 1 solid, 2 crossed lines, 3 diagonal
  // lines rising to the right, 4 horizontal lines, any other number not at all.
  void SetFillPattern(std::int32_t pattern);
  // A filled shape, as in turtle graphics: BeginFill starts an outline at the pen's position,
  // every later move (MoveTo, Forward, pen up or down) adds a corner, and EndFill fills the inside
  // with the fill pattern and the pen's colour (the background colour in erase mode), in the
  // pen's mode: drawn twice in toggle mode it is gone. The outline is closed by itself; where it
  // crosses itself, areas covered twice stay empty (even-odd). EndFill draws no outline and
  // fills over what the moves drew: for an outline in another colour, go round again afterwards.
  // Fewer than three corners fill nothing; EndFill without BeginFill does nothing; a second
  // BeginFill starts the outline anew.
  void BeginFill();
  void EndFill();

  // The pen's creation, then black and no fill.
  void AfterConstruction() override;

  // Use Create, which runs AfterConstruction too.
  Buntstift() = default;

 protected:
  // What fills are drawn in; SetColor sets it with the drawing colour.
  TColor FillColor = 0;

 private:
  // SetColor's work, without its pump: the colour of lines, fills, texts and the window's font.
  void TakeColor(TColor value);
};

// The colour of a colour number: 0 black, 1 blue, 2 aqua, 3 olive, 4 grey, 5 green, 6 silver,
// 7 magenta, 8 orange, 9 magenta, 10 red, 11 white, 12 yellow. Any other value is itself the
// colour, as 0x00BBGGRR (0x0000FF is red).
TColor ColorFromNumber(std::int32_t number);
// The colour of these amounts of red, green and blue, each 0 to 255 (clamped to that).
// ColorFromRGB(255, 128, 0) is orange. With the window open it pumps messages first, as the
// kit's operations do; before, it only computes, so it may make constants at file scope too.
TColor ColorFromRGB(std::int32_t red, std::int32_t green, std::int32_t blue);

// ---- Time --------------------------------------------------------------------------------------

// Pauses for that many milliseconds while the window stays alive: messages are pumped all the
// while, so mouse and keys are recorded and Esc and the close button end the program during the
// wait; between them the CPU sleeps. A negative time is 0; Wait(0) just pumps. The pause ends
// when the time has passed, however long (a wait of hours is one call, not a busy loop). Pace
// an animation with it: the same speed on every machine.
//
//   for (int step = 0; step < 100; ++step) {
//     ball->Forward(5);
//     Wait(20);  // 50 steps a second
//   }
void Wait(std::int64_t milliseconds);
// Milliseconds since the kit started, monotonic (never smaller than before). In scripted runs the
// clock is virtual: it moves only in Wait, by exactly the time asked, and while ReadLine or
// ReadNumber wait for keys.
//
//   const std::int64_t start = Milliseconds();
//   ...
//   pen->WriteNumber((Milliseconds() - start) / 1000.0);  // seconds taken
std::int64_t Milliseconds();

// ---- Tones -------------------------------------------------------------------------------------

// The highest tone played; higher ones are played at it (above it no one hears a tone anyway).
constexpr std::int32_t MaxToneFrequency = 20000;
// Plays a tone of that many hertz for that many milliseconds and returns when it has ended,
// pumping messages meanwhile as Wait does (Esc and the close button end the program during it,
// the tone with it). A frequency of 0 or less is silence of that length, a negative length 0.
// Without a sound output (or in a page before the user's first key or click) the tone is silent,
// and the wait is the same. Scripted runs play nothing and log `tone F MS`.
//
//   Tone(440, 200);  // a short a'
void Tone(std::int32_t frequency, std::int32_t milliseconds);

// ---- Random numbers ----------------------------------------------------------------------------

// A whole number from 0 to n - 1, each as likely; 0 for n < 1. The numbers are the kit's own
// (PCG32, the same on every backend): seeded from the clock on a desktop and in a page, so each
// run differs, and from a fixed seed in a scripted run, so its pictures are the same every time.
//
//   const std::int32_t die = Random(6) + 1;  // 1 to 6
std::int32_t Random(std::int32_t n);
// Starts the numbers anew from the seed: the same seed gives the same numbers on every backend.
void RandomSeed(std::uint32_t seed);
