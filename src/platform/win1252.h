#pragma once
// Windows-1252, the code page of the PDF writer's text and of /WinAnsiEncoding.
#include <string>
#include <string_view>

namespace lumivex::win1252 {

// The byte of a Unicode character in Windows-1252, or -1 when the code page has no such character.
int fromUnicode(char32_t c);

// The Unicode character of a Windows-1252 byte; the five codes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same number.
char32_t toUnicode(unsigned char b);

// UTF-8 text as Windows-1252 bytes, one byte per character; a character outside the code page and
// every byte that is not part of a well-formed UTF-8 sequence become "?".
std::string fromUtf8(std::string_view utf8);

} // namespace lumivex::win1252
