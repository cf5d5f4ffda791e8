// The key tables: FLTK's keys (X keysyms) to Windows virtual keys and typed characters.
#include "KeyTranslation.h"

#include <FL/Enumerations.H>

#include <array>
#include <utility>

#include "platform/raster/Cp1252.h"

namespace {
// Keys whose code does not follow from a character range.
constexpr std::array<std::pair<int, std::uint16_t>, 44> NamedKeys = {{
    {FL_BackSpace, 0x08},
    {FL_Tab, 0x09},
    {FL_Enter, 0x0D},
    {FL_KP_Enter, 0x0D},
    {FL_Pause, 0x13},
    {FL_Caps_Lock, 0x14},
    {FL_Escape, 0x1B},
    {' ', 0x20},
    {FL_Page_Up, 0x21},
    {FL_Page_Down, 0x22},
    {FL_End, 0x23},
    {FL_Home, 0x24},
    {FL_Left, 0x25},
    {FL_Up, 0x26},
    {FL_Right, 0x27},
    {FL_Down, 0x28},
    {FL_Print, 0x2C},
    {FL_Insert, 0x2D},
    {FL_Delete, 0x2E},
    {FL_Help, 0x2F},
    {FL_Meta_L, 0x5B},
    {FL_Meta_R, 0x5C},
    {FL_Menu, 0x5D},
    {FL_Num_Lock, 0x90},
    {FL_Scroll_Lock, 0x91},
    {FL_Shift_L, 0x10},
    {FL_Shift_R, 0x10},
    {FL_Control_L, 0x11},
    {FL_Control_R, 0x11},
    {FL_Alt_L, 0x12},
    {FL_Alt_R, 0x12},
    {';', 0xBA},
    {'=', 0xBB},
    {',', 0xBC},
    {'-', 0xBD},
    {'.', 0xBE},
    {'/', 0xBF},
    {'`', 0xC0},
    {'[', 0xDB},
    {'\\', 0xDC},
    {']', 0xDD},
    {'\'', 0xDE},
    {'<', 0xE2},
    {FL_Iso_Key, 0xE2},
}};

// The keypad's operators after FL_KP, from '*' on: multiply, add, separator, subtract, decimal,
// divide.
constexpr std::uint16_t KeypadOperatorBase = 0x6A;

// The first code point of UTF-8 text; -1 when there is none or it is malformed.
long FirstCodePoint(std::string_view text) {
  if (text.empty()) return -1;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return lead;
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || text.size() < length) return -1;
  long codePoint = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return -1;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  return codePoint;
}
}  // namespace

std::uint16_t VirtualKeyOf(int fltkKey) {
  if (fltkKey >= 'a' && fltkKey <= 'z') return static_cast<std::uint16_t>(fltkKey - 'a' + 'A');
  if (fltkKey >= '0' && fltkKey <= '9') return static_cast<std::uint16_t>(fltkKey);
  if (fltkKey > FL_F && fltkKey <= FL_F + 24)
    return static_cast<std::uint16_t>(0x70 + fltkKey - FL_F - 1);
  if (fltkKey >= FL_KP + '0' && fltkKey <= FL_KP + '9')
    return static_cast<std::uint16_t>(0x60 + fltkKey - FL_KP - '0');
  if (fltkKey >= FL_KP + '*' && fltkKey <= FL_KP + '/')
    return static_cast<std::uint16_t>(KeypadOperatorBase + fltkKey - FL_KP - '*');
  for (const auto& [key, code] : NamedKeys)
    if (key == fltkKey) return code;
  return 0;
}

int CharacterOf(int fltkKey, int fltkState, std::string_view text) {
  // Alt with a key is a menu command on the platform: a key-down without a character.
  if (fltkState & FL_ALT) return -1;
  const bool ctrl = fltkState & FL_CTRL;
  switch (fltkKey) {
    case FL_BackSpace:
      return ctrl ? 0x7F : 0x08;
    case FL_Enter:
    case FL_KP_Enter:
      return ctrl ? 0x0A : 0x0D;
    case FL_Escape:
      return 0x1B;
    case FL_Tab:
      return ctrl ? -1 : 0x09;
    default:
      break;
  }
  if (ctrl) {
    if (fltkKey >= 'a' && fltkKey <= 'z') return fltkKey - 'a' + 1;
    return fltkKey == ' ' ? ' ' : -1;
  }
  // Delete, the arrows and the other keys without a character give control codes or nothing.
  const long codePoint = FirstCodePoint(text);
  if (codePoint < 0x20 || codePoint == 0x7F) return -1;
  return UnicodeToCp1252(static_cast<char32_t>(codePoint));
}

TShiftState ShiftStateOf(int fltkState) {
  TShiftState shift = 0;
  if (fltkState & FL_SHIFT) shift |= ssShift;
  if (fltkState & FL_ALT) shift |= ssAlt;
  if (fltkState & FL_CTRL) shift |= ssCtrl;
  if (fltkState & FL_BUTTON1) shift |= ssLeft;
  if (fltkState & FL_BUTTON2) shift |= ssMiddle;
  if (fltkState & FL_BUTTON3) shift |= ssRight;
  return shift;
}
