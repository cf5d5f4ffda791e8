// The mouse gestures of a headless run, expanded as the platform delivers them, and the quoting
// of input in error messages.
#include "HeadlessInput.h"

#include "platform/EscapedText.h"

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
  if (!AppendEscaped(shown, text, '"', MaxShown)) shown += "...";
  return shown + "\"";
}
