// The platform's strings (UTF-8 when valid, else Windows-1252) and the system's UTF-16 text:
// captions and box texts one way, typed characters (Windows-1252) the other.
#pragma once

#include <string>
#include <string_view>

// Every character, those Windows-1252 lacks too: the system's boxes have fonts for them.
std::wstring WideFromText(std::string_view text);
// The 8-bit character of a WM_CHAR code unit: control codes as they are, -1 for a character the
// code page lacks and for either half of a surrogate pair.
int CharacterOfUnit(wchar_t unit);
