// The window's event recorders: the mouse recorder and the keyboard buffer with its key table.
#include <algorithm>
#include <limits>

#include "mMalorix.h"
#include "platform/Dialogs.h"
#include "platform/SysUtils.h"

// ---- TMouseStat --------------------------------------------------------------------------------

void TMouseStat::HandleMouseDown(TObject*, TMouseButton button, TShiftState, std::int32_t x,
                                 std::int32_t y) {
  X = x;
  Y = y;
  ButtonDown[button] = true;
}

void TMouseStat::HandleMouseMove(TObject*, TShiftState, std::int32_t x, std::int32_t y) {
  X = x;
  Y = y;
}

void TMouseStat::HandleMouseUp(TObject*, TMouseButton button, TShiftState, std::int32_t x,
                               std::int32_t y) {
  X = x;
  Y = y;
  ButtonDown[button] = false;
  ButtonReleased[button] = true;
}

// Double clicks are not counted: several before a Maus takes the flag are answered as one.
void TMouseStat::HandleDblClick(TObject*) {
  DoubleClicked = true;
}

void TMouseStat::HandleMouseWheel(TObject*, std::int32_t notches) {
  const std::int64_t sum = std::int64_t{Wheel} + notches;
  Wheel = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// ---- Tastaturpuffer ----------------------------------------------------------------------------

namespace {
constexpr std::uint16_t VkEscape = 27;
// Taken codes are dropped in one go once they are this many and at least half of the string.
constexpr std::size_t CompactionThreshold = 64;

// The code stored for a special key's virtual-key code, or -1 for a key that stores nothing.
int SpecialKeyCode(std::uint16_t virtualKey) {
  // F1 to F12 are consecutive in both numberings, so an offset is enough: F5 is 116 and gives 1 +
  // (116 - 112) = 5.
  constexpr std::uint16_t VkF1 = 112, VkF12 = 123;
  if (virtualKey >= VkF1 && virtualKey <= VkF12) return KeyF1 + (virtualKey - VkF1);
  switch (virtualKey) {
    case 13:
      return KeyEnter;
    case 44:
      return KeyPrint;
    case 145:
      return KeyScroll;
    case 19:
      return KeyPause;
    case 9:
      return KeyTab;
    case 45:
      return KeyInsert;
    case 46:
      return KeyDelete;
    case 36:
      return KeyHome;
    case 35:
      return KeyEnd;
    case 33:
      return KeyPageUp;
    case 34:
      return KeyPageDown;
    case 39:
      return KeyRight;
    case 38:
      return KeyUp;
    case 37:
      return KeyLeft;
    case 40:
      return KeyDown;
    default:
      // The marker must be negative, because 0 is already the code of Enter.
      return -1;
  }
}
}  // namespace

void Tastaturpuffer::HandleKeyDown(TObject*, std::uint16_t& key, TShiftState) {
  if (key < held_.size()) held_.set(key);
  if (key == VkEscape) {
    MessageDlg("Der Benutzer beendet das Programm vorzeitig mit der ESC-Taste", mtCustom,
               MsgDlgButtons(mbOK), 0);
    Halt();
  }
  const int code = SpecialKeyCode(key);
  if (code >= 0) Append(static_cast<char>(code));
}

void Tastaturpuffer::HandleKeyPress(TObject*, char& key) {
  Append(key);
}

void Tastaturpuffer::HandleKeyUp(TObject*, std::uint16_t& key, TShiftState) {
  if (key < held_.size()) held_.reset(key);
}

void Tastaturpuffer::HandleDeactivate(TObject*) {
  held_.reset();
}

bool Tastaturpuffer::IsHeld(char code) const {
  const auto c = static_cast<unsigned char>(code);
  if (c < KeyDown + 1) {
    // A special key's code: held if a key that gives it is (25 is none's).
    for (std::size_t key = 0; key < held_.size(); ++key)
      if (held_[key] && SpecialKeyCode(static_cast<std::uint16_t>(key)) == c) return true;
    return false;
  }
  // Letters and digits have their capitals and digits as virtual-key codes, the space bar 32.
  if (c >= 'a' && c <= 'z') return held_[c - 'a' + 'A'];
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') return held_[c];
  return false;
}

void Tastaturpuffer::PumpMessages() {
  Application.ProcessMessages();
}

void Tastaturpuffer::Append(char code) {
  pending_.push_back(code);
}

// The 0 for an empty buffer equals KeyEnter, so a caller has to ask IsEmpty first to tell the two
// apart.
char Tastaturpuffer::First() const {
  return IsEmpty() ? '\0' : pending_[head_];
}

void Tastaturpuffer::RemoveFirst() {
  if (IsEmpty()) return;
  Application.NoteInputTaken();
  ++head_;
  if (head_ == pending_.size()) {
    pending_.clear();
    head_ = 0;
  } else if (head_ >= CompactionThreshold && head_ * 2 >= pending_.size()) {
    pending_.erase(0, head_);
    head_ = 0;
  }
}

bool Tastaturpuffer::IsEmpty() const {
  // Equality is enough, since RemoveFirst stops at the end and head_ never passes the size.
  return head_ == pending_.size();
}
