// Windows-1252, the 8-bit code page of the platform's strings: each byte's Unicode code point and
// back. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
// C1 control characters of the same value, as the system's own conversion does, so that every
// byte converts to a code point and back unchanged.
#pragma once

// The code point of a byte; never fails.
char32_t Cp1252ToUnicode(unsigned char byte);
// The byte of a code point, or -1 when the code page has no such character.
int UnicodeToCp1252(char32_t codePoint);
