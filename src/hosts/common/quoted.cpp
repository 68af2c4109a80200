#include "hosts/common/quoted.h"

namespace hosts {
namespace {

bool Continues(std::string_view text, std::size_t at, unsigned char lo, unsigned char hi) {
  if (at >= text.size()) return false;
  const auto c = static_cast<unsigned char>(text[at]);
  return c >= lo && c <= hi;
}

// The length of the well-formed UTF-8 character at `at` (1 to 4), or 0 when the byte there
// starts none: a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF, or
// a sequence cut short.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  // The second byte's range depends on the lead; the others are any continuation byte.
  unsigned char lo = 0x80, hi = 0xBF;
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (!Continues(text, at + 1, lo, hi)) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!Continues(text, at + i, 0x80, 0xBF)) return 0;
  return length;
}

// C0, DEL and C1 (U+0080-U+009F, whose UTF-8 form starts with 0xC2): the characters a
// terminal may take as commands.
bool IsControl(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
  return lead == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;
}

}  // namespace

std::string Escaped(std::string_view text, std::size_t shownBytes) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = CharacterLength(text, at);
    const std::size_t taken = length == 0 ? 1 : length;
    // Cut before the character that would pass the limit, never inside one.
    if (at + taken > shownBytes) return out + "...";
    const std::string_view character = text.substr(at, taken);
    if (length == 0 || IsControl(character)) {
      // Byte by byte, as given: a lone byte 0x9B is a command to a terminal set for 8 bits.
      for (const char ch : character) {
        const auto byte = static_cast<unsigned char>(ch);
        out += "\\x";
        out += "0123456789abcdef"[byte >> 4];
        out += "0123456789abcdef"[byte & 15];
      }
    } else {
      out += character;
    }
    at += taken;
  }
  return out;
}

std::string Quoted(std::string_view text) {
  constexpr std::size_t kShownBytes = 60;
  std::string out = "'";
  out += Escaped(text, kShownBytes);
  out += '\'';
  return out;
}

}  // namespace hosts
