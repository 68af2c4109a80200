// The resident glyphs' codes and reverse entries (glyph_data.h), read from their compact form
// at the first use.
#pragma once

#include <cstdint>
#include <vector>

namespace machine::glyph_resident {

struct Lists {
  // Ascending: the rows, width and reading of glyph_data.h's resident arrays by position.
  std::vector<std::uint16_t> codes;
  // (unicode << 16 | jis) ascending: the entries of glyph_data::kUnicodeToJis whose code is
  // resident.
  std::vector<std::uint32_t> unicodeToJis;
};

const Lists& TheLists();

}  // namespace machine::glyph_resident
