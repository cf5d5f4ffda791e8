// How the kit reads the bytes of a text: a string that is valid UTF-8, what editors save, is its
// characters; any other is Windows-1252, one byte a character, as the kit's texts were before it
// read UTF-8. A Windows-1252 text that happens to be valid UTF-8 ("\xC3\xA4", "Ã¤") is therefore
// read as UTF-8 ("ä"). Pure ASCII reads the same either way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF, no sequence cut short.
bool IsUtf8(std::string_view text);
// The code point of the character at `at` of a text that IsUtf8 takes, `at` moved past it.
char32_t NextUtf8(std::string_view text, std::size_t& at);
// The text's characters as code points, by the rule above.
std::u32string TextCodePoints(std::string_view text);
// The text as UTF-8: valid UTF-8 as it is, Windows-1252 converted.
std::string TextAsUtf8(std::string_view text);
// Appends the code point's UTF-8 form.
void AppendUtf8(std::string& out, char32_t codePoint);
