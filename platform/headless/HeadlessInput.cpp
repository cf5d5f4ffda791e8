// The mouse gestures of a headless run, expanded as the platform delivers them, and the quoting
// of input in error messages.
#include "HeadlessInput.h"

TInputs Click(TMouseButton button, std::int32_t x, std::int32_t y) {
  return {TInputPress{button, x, y}, TInputRelease{button, x, y}};
}

TInputs DoubleClick(TMouseButton button, std::int32_t x, std::int32_t y) {
  if (button != mbLeft) {
    return {TInputPress{button, x, y}, TInputRelease{button, x, y}, TInputPress{button, x, y},
            TInputRelease{button, x, y}};
  }
  // The second press comes after the double-click event.
  return {TInputPress{button, x, y}, TInputRelease{button, x, y}, TInputDblClick{},
          TInputPress{button, x, y, true}, TInputRelease{button, x, y}};
}

std::string Quoted(std::string_view text) {
  constexpr std::size_t MaxShown = 40;
  std::string shown = "\"";
  for (std::size_t i = 0; i < text.size() && i < MaxShown; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F || byte == '"' || byte == '\\') {
      static constexpr char Hex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += Hex[byte >> 4];
      shown += Hex[byte & 15];
    } else {
      shown += static_cast<char>(byte);
    }
  }
  if (text.size() > MaxShown) shown += "...";
  return shown + "\"";
}
