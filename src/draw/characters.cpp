#include "draw/characters.h"

#include <cstdint>

#include "machine/sjis.h"

namespace draw {

std::size_t CharacterLength(std::string_view text, std::size_t pos) {
  const auto b = static_cast<std::uint8_t>(text[pos]);
  return machine::sjis::IsLeadByte(b) && pos + 1 < text.size() ? 2 : 1;
}

int CountCharacters(std::string_view text) {
  int count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += CharacterLength(text, pos)) ++count;
  return count;
}

std::string_view CharacterCursor::Next() {
  if (pos_ >= text_.size()) return {};
  const std::size_t length = CharacterLength(text_, pos_);
  const std::string_view character = text_.substr(pos_, length);
  pos_ += length;
  return character;
}

}  // namespace draw
