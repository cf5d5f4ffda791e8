// The platform's 8-bit Windows-1252 strings and the system's UTF-16 text: captions and box
// texts one way, typed characters the other.
#pragma once

#include <string>
#include <string_view>

std::wstring WideFromCp1252(std::string_view text);
// The 8-bit character of a WM_CHAR code unit: control codes as they are, -1 for a character the
// code page lacks and for either half of a surrogate pair.
int CharacterOfUnit(wchar_t unit);
