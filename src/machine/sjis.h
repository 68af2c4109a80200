// Shift-JIS helpers: byte classes, the Shift-JIS <-> JIS arithmetic and conversion between
// UTF-8 and Shift-JIS (code page 932 for double-byte characters, ASCII and half-width
// katakana for single bytes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace machine::sjis {

bool IsLeadByte(std::uint8_t b);   // 0x81-0x9F, 0xE0-0xFC
bool IsTrailByte(std::uint8_t b);  // 0x40-0x7E, 0x80-0xFC
// JIS code of a double-byte character; 0 when the bytes are not a valid pair or the character
// lies beyond JIS row 0x7E.
std::uint16_t ToJis(std::uint8_t lead, std::uint8_t trail);
// The two Shift-JIS bytes (lead << 8 | trail) of a JIS code with rows and cells 0x21-0x7E.
std::uint16_t FromJis(std::uint16_t jisCode);

// The UTF-8 character at the front of `utf8` (which must not be empty) and the bytes it
// takes. An ill-formed sequence (stray continuation, overlong form, surrogate, beyond
// U+10FFFF, cut short) gives U+FFFD for one byte. The one UTF-8 decoder of the program.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view utf8);

// Characters that have no Shift-JIS form become '?'.
std::string FromUtf8(std::string_view utf8);
// Bytes that are not valid Shift-JIS become U+FFFD; code 135 alone becomes U+2588.
std::string ToUtf8(std::string_view shiftJis);

}  // namespace machine::sjis
