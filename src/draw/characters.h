// Walking Shift-JIS text character by character. A lead byte takes the byte after it as its
// partner whatever that byte is, so a malformed pair still counts as one character (and is
// refused when drawn); a lead byte at the very end stands alone.
#pragma once

#include <cstddef>
#include <string_view>

namespace draw {

// Length in bytes (1 or 2) of the character starting at `pos`; `pos` must lie inside `text`.
std::size_t CharacterLength(std::string_view text, std::size_t pos);

// Number of characters, a double-byte character counting as one.
int CountCharacters(std::string_view text);

// Steps through `text` one character at a time; Next() gives "" past the end.
class CharacterCursor {
 public:
  explicit CharacterCursor(std::string_view text) : text_(text) {}
  std::string_view Next();

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace draw
