// Key strokes by name and typed text, with the virtual-key codes and characters that a Western
// keyboard gives on the platform.
#include <array>
#include <cstdio>

#include "HeadlessInput.h"
#include "platform/raster/Cp1252.h"

namespace {
// Both values must agree with the VirtualKey column of NamedKeys, because Named compares that
// column with them to pick out Alt+Tab and Alt+F4.
constexpr std::uint16_t VkTab = 9, VkF4 = 115;
// Marks a stroke that types nothing. It is negative so that it cannot be mistaken for a character
// code, 0 included.
constexpr int NoChar = -1;

struct TNamedKey {
  std::string_view Name;
  std::uint16_t VirtualKey;
  int Plain;  // the character without Ctrl; Shift does not change it
  // With Alt held neither this nor Plain counts: Named puts NoChar in their place.
  int Ctrl;   // the character with Ctrl
};

// Aliases are separate rows with equal codes. KeyByName takes the first row that matches without
// regard to case, so a new name must differ from the others by more than case. The size must grow
// with the rows: a larger size than rows would leave entries with an empty name and key code 0.
constexpr std::array<TNamedKey, 38> NamedKeys{{
    {"Enter", 13, 13, 10},
    {"Return", 13, 13, 10},
    {"Backspace", 8, 8, 127},
    {"Tab", 9, 9, NoChar},
    {"Esc", 27, 27, 27},
    {"Escape", 27, 27, 27},
    {"Space", 32, 32, 32},
    {"Left", 37, NoChar, NoChar},
    {"Up", 38, NoChar, NoChar},
    {"Right", 39, NoChar, NoChar},
    {"Down", 40, NoChar, NoChar},
    {"Home", 36, NoChar, NoChar},
    {"End", 35, NoChar, NoChar},
    {"PageUp", 33, NoChar, NoChar},
    {"PgUp", 33, NoChar, NoChar},
    {"PageDown", 34, NoChar, NoChar},
    {"PgDn", 34, NoChar, NoChar},
    {"Insert", 45, NoChar, NoChar},
    {"Ins", 45, NoChar, NoChar},
    {"Delete", 46, NoChar, NoChar},
    {"Del", 46, NoChar, NoChar},
    {"Pause", 19, NoChar, NoChar},
    {"Scroll", 145, NoChar, NoChar},
    {"ScrollLock", 145, NoChar, NoChar},
    {"Print", 44, NoChar, NoChar},
    {"PrintScreen", 44, NoChar, NoChar},
    {"F1", 112, NoChar, NoChar},
    {"F2", 113, NoChar, NoChar},
    {"F3", 114, NoChar, NoChar},
    {"F4", 115, NoChar, NoChar},
    {"F5", 116, NoChar, NoChar},
    {"F6", 117, NoChar, NoChar},
    {"F7", 118, NoChar, NoChar},
    {"F8", 119, NoChar, NoChar},
    {"F9", 120, NoChar, NoChar},
    {"F10", 121, NoChar, NoChar},
    {"F11", 122, NoChar, NoChar},
    {"F12", 123, NoChar, NoChar},
}};

// Changes ASCII capitals alone, whatever the locale; bytes of a UTF-8 sequence pass through as
// they are.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes are compared first, so the loop can index b with a's positions.
bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Letters such as é are not counted here, so they go through the code page in Typed and get no key
// code.
bool IsAsciiLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}

// Takes the first code point off the text; false for bytes that are not UTF-8.
bool TakeCodePoint(std::string_view& text, char32_t& codePoint) {
  // char may be signed, and then a byte such as 0xC3 would be negative and miss the range tests
  // below.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The text must not be empty, as its first byte is read unchecked; KeyByName and TypedText both
  // test for that before they call.
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  // The smallest code point that needs this many bytes; a lower result means an overlong form.
  char32_t minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    text.remove_prefix(1);
    return true;
  }
  // 0xC0 and 0xC1 could start nothing but overlong forms, and 0x80 to 0xBF are continuation bytes,
  // so none of them may lead.
  if (lead >= 0xC2 && lead <= 0xDF) {
    // For é, the bytes C3 A9: 0xC3 & 0x1F is 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
    length = 2, codePoint = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07, minimum = 0x10000;
  } else {
    return false;
  }
  // Has to come before the loop, which would otherwise read past the end of a sequence that is cut
  // off.
  if (text.size() < length) return false;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return false;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  // Refuses what has the right shape but no valid value: E0 80 80 gives 0, below 0x800; ED A0 80
  // gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return false;
  // The text is shortened on success alone; after a failure it is unchanged, though codePoint may
  // hold a partial value.
  text.remove_prefix(length);
  return true;
}

std::string CodePointName(char32_t codePoint) {
  char name[16];
  // Pads to four digits and grows beyond them: 7 becomes U+0007, 0x1F600 becomes U+1F600. Eight
  // digits, the most an unsigned of 32 bits can need, still fit the buffer.
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
  return name;
}

// A character typed on its own: letters and digits on their keys, the space bar, and any other
// character of the code page with no key code of its own.
TKeyInputs Typed(char32_t codePoint) {
  // Tab has to be taken out first, or the test for control characters below would refuse it. A
  // line feed is refused there.
  if (codePoint == '\t') return {{TInputKey{VkTab, 0, '\t'}}, {}};
  if (codePoint < 0x20 || codePoint == 0x7F)
    return {{}, "the control character " + CodePointName(codePoint) + " cannot be typed"};
  if (IsAsciiLetter(codePoint)) {
    const bool capital = codePoint <= 'Z';
    // Both cases share the capital's key code: a gives key 65 with character 97, A gives key 65
    // with Shift and character 65.
    const auto key = static_cast<std::uint16_t>(capital ? codePoint : codePoint - 'a' + 'A');
    return {{TInputKey{key, capital ? ssShift : TShiftState(0), static_cast<int>(codePoint)}}, {}};
  }
  if (IsDigit(codePoint) || codePoint == ' ')
    return {{TInputKey{static_cast<std::uint16_t>(codePoint), 0, static_cast<int>(codePoint)}}, {}};
  // Negative when the code page lacks the character. One that it has goes out with key code 0,
  // which HeldKeyByName takes as a sign that there is no key to hold.
  const int character = UnicodeToCp1252(codePoint);
  if (character < 0) return {{}, CodePointName(codePoint) + " has no Windows-1252 code"};
  return {{TInputKey{0, 0, character}}, {}};
}

// A letter or digit key with modifiers: Ctrl with a letter gives the control characters 1 to 26,
// Alt and Ctrl with a digit give no character.
TKeyInputs LetterOrDigit(char c, TShiftState shift) {
  // c must be an ASCII letter or digit: whatever is not a digit is treated as a letter from here
  // on.
  const bool alt = shift & ssAlt, ctrl = shift & ssCtrl;
  if (IsDigit(static_cast<unsigned char>(c))) {
    if (shift & ssShift)
      return {{},
              "Shift with a digit gives a character that depends on the keyboard layout; "
              "type the character instead"};
    return {{TInputKey{static_cast<std::uint16_t>(c), shift, (alt || ctrl) ? NoChar : c}}, {}};
  }
  if (c <= 'Z') shift |= ssShift;  // a capital names the letter with Shift
  const char lower = Lower(c);
  const auto key = static_cast<std::uint16_t>(lower - 'a' + 'A');
  // Shift decides the case, so "A", "Shift+a" and "Shift+A" all give the same stroke.
  int character = (shift & ssShift) ? lower - 'a' + 'A' : lower;
  // Alt is tested first and wins over Ctrl, so Ctrl+Alt+c gives no character. Ctrl+c gives 99 - 97
  // + 1 = 3, with or without Shift.
  if (alt)
    character = NoChar;
  else if (ctrl)
    character = lower - 'a' + 1;
  return {{TInputKey{key, shift, character}}, {}};
}

TKeyInputs Named(const TNamedKey& named, TShiftState shift) {
  const bool alt = shift & ssAlt, ctrl = shift & ssCtrl;
  // Further modifiers make no difference: Ctrl+Alt+Tab is refused as well.
  if (alt && named.VirtualKey == VkTab)
    return {{}, "Alt+Tab switches windows on the desktop and never reaches the program"};
  int character = ctrl ? named.Ctrl : named.Plain;
  if (alt) character = NoChar;
  const TInputKey key{named.VirtualKey, shift, character};
  // The window's system menu turns Alt+F4 into the close command.
  if (alt && named.VirtualKey == VkF4) return {{key, TInputClose{}}, {}};
  return {{key}, {}};
}

// Adds to the modifiers already in shift, so a repeated one changes nothing; an unknown name
// leaves shift as it was.
bool Modifier(std::string_view name, TShiftState& shift) {
  if (SameWord(name, "Shift"))
    shift |= ssShift;
  else if (SameWord(name, "Ctrl") || SameWord(name, "Control"))
    shift |= ssCtrl;
  else if (SameWord(name, "Alt"))
    shift |= ssAlt;
  else
    return false;
  return true;
}

}  // namespace

// Strips modifiers from the front, then looks for a named key, then for a single character.
// "Ctrl+Shift+Tab" loses "Ctrl" and "Shift" in two turns of the loop and finds "Tab" in the table.
TKeyInputs KeyByName(std::string_view name) {
  TShiftState shift = 0;
  std::string_view key = name;
  // "+" alone and "Ctrl++" name the plus key.
  for (std::size_t plus = key.find('+'); plus != std::string_view::npos && plus > 0;
       plus = key.find('+')) {
    // The plus is past the first position here, so there is a word before it. In "Ctrl++" the
    // second plus comes to the front, which ends the loop and leaves "+" as the key.
    if (!Modifier(key.substr(0, plus), shift))
      return {{}, "unknown modifier " + Quoted(key.substr(0, plus)) + " (Shift, Ctrl or Alt)"};
    key.remove_prefix(plus + 1);
    if (key.empty()) return {{}, "a key must follow " + Quoted(name)};
  }
  if (key.empty()) return {{}, "the key name is empty"};
  for (const TNamedKey& named : NamedKeys)
    if (SameWord(key, named.Name)) return Named(named, shift);
  // Decoding works on a copy, so that the message can still quote the whole key.
  std::string_view rest = key;
  char32_t codePoint = 0;
  // Exactly one character must be left: "ab" decodes its a, but b remains and the name is unknown.
  if (!TakeCodePoint(rest, codePoint) || !rest.empty()) return {{}, "unknown key " + Quoted(key)};
  if (IsAsciiLetter(codePoint) || IsDigit(codePoint))
    return LetterOrDigit(static_cast<char>(codePoint), shift);
  // Typed takes no modifiers, so they are refused here instead of being dropped.
  if (shift)
    return {{}, "modifiers go with named keys, letters and digits, not with " + Quoted(key)};
  return Typed(codePoint);
}

TKeyInputs TypedText(std::string_view utf8) {
  TKeyInputs result;
  while (!utf8.empty()) {
    char32_t codePoint = 0;
    // Also moves the loop on, as it takes the character off utf8.
    if (!TakeCodePoint(utf8, codePoint)) return {{}, "the text is not valid UTF-8"};
    TKeyInputs one = Typed(codePoint);
    // One character that cannot be typed discards the strokes gathered before it; the result holds
    // either all the text or an error.
    if (!one.Error.empty()) return one;
    result.Inputs.insert(result.Inputs.end(), one.Inputs.begin(), one.Inputs.end());
  }
  return result;
}

TKeyInputs HeldKeyByName(std::string_view name, TInputKey::TAction action) {
  TKeyInputs key = KeyByName(name);
  for (TInput& input : key.Inputs) {
    auto* stroke = std::get_if<TInputKey>(&input);
    // Alt+F4 also brings a close entry, which is no stroke and stays as it is.
    if (!stroke) continue;
    if (stroke->VirtualKey == 0)
      return {{}, Quoted(name) + " has no key of its own to hold; type it instead"};
    stroke->Action = action;
    // A key going up types nothing.
    if (action == TInputKey::Up) stroke->Character = -1;
  }
  return key;
}
