// The key tables: KeyboardEvent names and places to Windows virtual keys and typed characters.
#include "WebKeys.h"

#include <array>
#include <utility>

#include "platform/raster/Cp1252.h"

namespace {
using TNamed = std::pair<std::string_view, std::uint16_t>;

// Keys named by KeyboardEvent.key.
constexpr std::array<TNamed, 30> NamedKeys = {{
    {"Backspace", 0x08},  {"Tab", 0x09},       {"Enter", 0x0D},       {"Pause", 0x13},
    {"CapsLock", 0x14},   {"Escape", 0x1B},    {"PageUp", 0x21},      {"PageDown", 0x22},
    {"End", 0x23},        {"Home", 0x24},      {"ArrowLeft", 0x25},   {"ArrowUp", 0x26},
    {"ArrowRight", 0x27}, {"ArrowDown", 0x28}, {"PrintScreen", 0x2C}, {"Insert", 0x2D},
    {"Delete", 0x2E},     {"Help", 0x2F},      {"ContextMenu", 0x5D}, {"NumLock", 0x90},
    {"ScrollLock", 0x91}, {"Shift", 0x10},     {"Control", 0x11},     {"Alt", 0x12},
    {"AltGraph", 0x12},   {"Meta", 0x5B},      {"OS", 0x5B},          {"Clear", 0x0C},
    {"Cancel", 0x03},     {"Select", 0x29},
}};

// Keys known by their place: the keypad's, and the punctuation keys, which on the platform are
// named after the US layout's places.
constexpr std::array<TNamed, 18> PlacedKeys = {{
    {"NumpadMultiply", 0x6A},
    {"NumpadAdd", 0x6B},
    {"NumpadComma", 0x6C},
    {"NumpadSubtract", 0x6D},
    {"NumpadDecimal", 0x6E},
    {"NumpadDivide", 0x6F},
    {"Semicolon", 0xBA},
    {"Equal", 0xBB},
    {"Comma", 0xBC},
    {"Minus", 0xBD},
    {"Period", 0xBE},
    {"Slash", 0xBF},
    {"Backquote", 0xC0},
    {"BracketLeft", 0xDB},
    {"Backslash", 0xDC},
    {"BracketRight", 0xDD},
    {"Quote", 0xDE},
    {"IntlBackslash", 0xE2},
}};

std::uint16_t Find(const auto& table, std::string_view name) {
  for (const auto& [entry, code] : table)
    if (entry == name) return code;
  return 0;
}

std::uint16_t VirtualKeyOf(const TWebKeyStroke& stroke) {
  const std::string_view key = stroke.Key;
  const std::string_view code = stroke.Code;
  if (stroke.Character == ' ') return 0x20;
  // Letters by what the layout puts on the key; digits by the key, shifted or not.
  if (stroke.Character >= 'a' && stroke.Character <= 'z')
    return static_cast<std::uint16_t>(stroke.Character - 'a' + 'A');
  if (stroke.Character >= 'A' && stroke.Character <= 'Z')
    return static_cast<std::uint16_t>(stroke.Character);
  if (code.size() == 6 && code.starts_with("Digit")) return static_cast<std::uint16_t>(code[5]);
  if (code.size() == 7 && code.starts_with("Numpad") && code[6] >= '0' && code[6] <= '9')
    // NumLock off, the keypad's digits are the cursor keys they are named after.
    return stroke.Character ? static_cast<std::uint16_t>(0x60 + code[6] - '0')
                            : Find(NamedKeys, key);
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9') {
    const int number = key.size() == 2 ? key[1] - '0' : (key[1] - '0') * 10 + (key[2] - '0');
    if (number >= 1 && number <= 24) return static_cast<std::uint16_t>(0x70 + number - 1);
  }
  if (key == "Meta" && code == "MetaRight") return 0x5C;
  if (const std::uint16_t named = Find(NamedKeys, key)) return named;
  return Find(PlacedKeys, code);
}

int CharacterOf(const TWebKeyStroke& stroke, TShiftState modifiers) {
  // Alt with a key is a menu command on the platform: a key-down without a character.
  if (modifiers & ssAlt) return -1;
  const bool ctrl = modifiers & ssCtrl;
  const std::string_view key = stroke.Key;
  if (key == "Backspace") return ctrl ? 0x7F : 0x08;
  if (key == "Enter") return ctrl ? 0x0A : 0x0D;
  if (key == "Escape") return 0x1B;
  if (key == "Tab") return ctrl ? -1 : 0x09;
  const char32_t c = stroke.Character;
  if (ctrl) {
    if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a' + 1);
    if (c >= 'A' && c <= 'Z') return static_cast<int>(c - 'A' + 1);
    return c == ' ' ? ' ' : -1;
  }
  if (c < 0x20 || c == 0x7F) return -1;
  return UnicodeToCp1252(c);
}
}  // namespace

TWebKey TranslateWebKey(const TWebKeyStroke& stroke) {
  TShiftState modifiers = stroke.Modifiers & (ssShift | ssCtrl | ssAlt);
  // Some systems report AltGr as Ctrl and Alt together; it is neither.
  if (stroke.AltGraph) modifiers &= static_cast<TShiftState>(~(ssCtrl | ssAlt));
  return {VirtualKeyOf(stroke), CharacterOf(stroke, modifiers), modifiers};
}
