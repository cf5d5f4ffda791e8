// The page's side of the browser backend (page.js) as C++ calls. The three that wait give the
// browser its turn: the program's stack is set aside meanwhile and resumed after (ASYNCIFY).
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"

class TSurface;

namespace WebPage {
// Listens for the page's input; once, before anything else.
void Start();
TSize Viewport();
// Texts are the platform's, in Windows-1252.
void SetTitle(const std::string& title);

void CreateCanvas(int id);
void DestroyCanvas(int id);
// Shown at this place in the page and at this size, and raised on top of the others with the
// focus if asked; a new size clears the canvas.
void ShowCanvas(int id, const TRect& bounds, bool raise);
void HideCanvas(int id);
// Copies a rectangle of the surface's pixels (inside its bounds) to the canvas.
void Present(int id, const TSurface& surface, const TRect& rect);

// One input event from the page, as its fields hold it (page.js's `next`).
struct TEvent {
  enum TType : std::int32_t {
    None,
    Press,
    Move,
    Release,
    KeyStroke,
    Resize,
    KeyUp,
    Wheel,  // X holds the notches
    Blur    // the page lost the focus
  };
  std::int32_t Type = None;
  std::int32_t Button = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Modifiers = 0;
  std::int32_t Detail = 0;     // the press's click count
  std::int32_t Character = 0;  // the key's code point when it is one character
  std::int32_t AltGraph = 0;
  char Key[32] = {};
  char Code[32] = {};
};
// The oldest waiting event; false when none waits.
bool NextEvent(TEvent& event);
bool InputPending();

void YieldToBrowser();
void WaitForInput(std::int32_t milliseconds);
// Modal: returns once the box is answered.
void ShowBox(int kind, const std::string& caption, const std::string& text, std::int32_t x,
             std::int32_t y);
void Beep();
// The program has ended: the page says so, and whether it failed (with the lines on stderr).
void End(bool failed = false);
}  // namespace WebPage
