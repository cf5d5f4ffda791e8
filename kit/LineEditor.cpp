// The line editor: keys typed into a line, Backspace, Enter, and the window under the line put
// back as the line changes.
#include "LineEditor.h"

#include <algorithm>

#include "PixelCoordinates.h"
#include "platform/SysUtils.h"
#include "platform/raster/TextEncoding.h"

using PixelCoordinates::Rounded;

namespace {
constexpr char Backspace = 8;
constexpr char EnterCharacter = 13;
constexpr char DeleteCharacter = 127;
// How long the CPU sleeps at most while no key waits; input wakes it at once.
constexpr std::int64_t IdleSleep = 50;

// Takes the last character off a UTF-8 line: its continuation bytes, then its first.
void RemoveLastCharacter(std::string& line) {
  while (!line.empty() && (static_cast<unsigned char>(line.back()) & 0xC0) == 0x80) line.pop_back();
  if (!line.empty()) line.pop_back();
}
}  // namespace

TLineEditor::TLineEditor(Stift& pen) : pen_(pen), x_(pen.X), y_(pen.Y) {
  TCanvas& canvas = *pen_.Canvas;
  const TSurface& surface = canvas.Surface();
  // A glyph may reach out of its cell a little on every side; a cell's height is room enough.
  pen_.LoadTextSize();
  const std::int64_t room = canvas.TextHeight("");
  const std::int64_t left = Rounded(x_), top = Rounded(y_);
  area_ = {
      static_cast<std::int32_t>(std::clamp<std::int64_t>(left - room, 0, surface.Width())),
      static_cast<std::int32_t>(std::clamp<std::int64_t>(top - room, 0, surface.Height())),
      surface.Width(),
      static_cast<std::int32_t>(std::clamp<std::int64_t>(top + 2 * room, 0, surface.Height()))};
  saved_.reserve(static_cast<std::size_t>(area_.Width()) * area_.Height());
  for (std::int32_t y = area_.Top; y < area_.Bottom; ++y)
    saved_.insert(saved_.end(), surface.Row(y) + area_.Left, surface.Row(y) + area_.Right);
}

std::string TLineEditor::Edit(const std::function<bool(const std::string&)>& accept) {
  TCanvas& canvas = *pen_.Canvas;
  for (;;) {
    const std::optional<char> next = NextKey();
    // The run is ending while it unwinds: the line stays as it is.
    if (!next) return line_;
    const char key = *next;
    if (key == KeyEnter) {
      // The Enter key's own character follows its code.
      KeyBuffer->PumpMessages();
      if (!KeyBuffer->IsEmpty() && KeyBuffer->First() == EnterCharacter) KeyBuffer->RemoveFirst();
      if (accept(line_)) return line_;
      Beep();
    } else if (key == Backspace) {
      if (line_.empty()) continue;
      RemoveLastCharacter(line_);
      Show();
    } else if (static_cast<unsigned char>(key) >= ' ' && key != DeleteCharacter) {
      // The key's Windows-1252 code joins the line as its UTF-8 character.
      const std::string longer = line_ + TextAsUtf8(std::string(1, key));
      pen_.LoadTextSize();
      const std::int64_t right = Rounded(x_) + std::int64_t{canvas.TextWidth(longer)};
      if (right > area_.Right) {
        Beep();
        continue;
      }
      line_ = longer;
      Show();
    }
    // Every other special key, and Ctrl with a letter, is no character of a line.
  }
}

std::optional<char> TLineEditor::NextKey() {
  for (;;) {
    KeyBuffer->PumpMessages();
    if (HaltUnwinding()) return std::nullopt;
    if (!KeyBuffer->IsEmpty()) break;
    // The desktop's sleep ends that long after the clock's last reading: read it now.
    MillisecondsSinceStart();
    SleepUntilInput(IdleSleep);
  }
  const char key = KeyBuffer->First();
  KeyBuffer->RemoveFirst();
  return key;
}

void TLineEditor::Show() {
  TCanvas& canvas = *pen_.Canvas;
  TSurface& surface = canvas.Surface();
  // Only what the line covered, within what the window still holds of the area.
  const TRect restore =
      TRect{area_.Left, area_.Top,
            static_cast<std::int32_t>(std::min<std::int64_t>(area_.Right, shownRight_)),
            area_.Bottom}
          .Intersect(surface.Bounds());
  if (restore.IsEmpty()) return WriteLine();
  for (std::int32_t y = restore.Top; y < restore.Bottom; ++y) {
    const TColor* from = saved_.data() + static_cast<std::size_t>(y - area_.Top) * area_.Width() +
                         (restore.Left - area_.Left);
    std::copy(from, from + restore.Width(), surface.Row(y) + restore.Left);
  }
  surface.ReportChange(restore);
  WriteLine();
}

void TLineEditor::WriteLine() {
  TCanvas& canvas = *pen_.Canvas;
  pen_.X = x_;
  pen_.Y = y_;
  pen_.WriteText(line_);
  shownRight_ = Rounded(pen_.X) + canvas.TextHeight("");
}
