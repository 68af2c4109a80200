#include "machine/glyph_table.h"

#include <algorithm>

#include "machine/glyph_data.h"

namespace machine {

namespace {

bool IsJisByte(unsigned b) { return b >= 0x21 && b <= 0x7E; }

int Flat(std::uint16_t jisCode) {
  return ((jisCode >> 8) - 0x21) * glyph_data::kJisCells + ((jisCode & 0xFF) - 0x21);
}

}  // namespace

bool IsJisCode(std::uint16_t jisCode) {
  return IsJisByte(jisCode >> 8) && IsJisByte(jisCode & 0xFF);
}

Glyph GlyphFor(std::uint16_t jisCode) {
  // Callers should pass valid codes; anything else draws as the blank cell.
  const int index = IsJisCode(jisCode) ? glyph_data::kGlyphIndex[Flat(jisCode)] : 0;
  return Glyph{glyph_data::kGlyphRows[index], glyph_data::kGlyphWidth[index]};
}

char32_t JisToUnicode(std::uint16_t jisCode) {
  return IsJisCode(jisCode) ? glyph_data::kJisToUnicode[Flat(jisCode)] : 0;
}

std::uint16_t UnicodeToJis(char32_t c) {
  if (c == 0 || c > 0xFFFF) return 0;
  const std::uint32_t* first = glyph_data::kUnicodeToJis;
  const std::uint32_t* last = first + glyph_data::kUnicodeToJisCount;
  const std::uint32_t key = static_cast<std::uint32_t>(c) << 16;
  const std::uint32_t* it = std::lower_bound(first, last, key);
  if (it == last || (*it >> 16) != c) return 0;
  return static_cast<std::uint16_t>(*it & 0xFFFF);
}

}  // namespace machine
