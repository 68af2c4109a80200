// The 16-dot glyph set, compiled into the program from the Shinonome bitmap fonts, addressed
// by JIS code (row byte high, cell byte low, both 0x21-0x7E). Rows 0x29 and 0x2A hold the
// half-width glyphs of JIS X 0201 (row 0x29: codes 0x21-0x7E, row 0x2A: 0xA1-0xDF from
// cell 0x21 on).
//
// Two parts: the resident glyphs (glyph_data.h), those of the program's own texts and of every
// single byte, always at hand as arrays; and the whole tables, as arrays or, in the web build,
// packed (glyph_packing.h) and unpacked the first time a code beyond the resident ones is
// asked for (a kanji typed into a number entry, which echoes whatever is typed). Both give the
// same glyphs and readings, so the choice changes no picture, only when the unpacking is paid.
#pragma once

#include <cstddef>
#include <cstdint>

namespace machine {

struct Glyph {
  // 16 rows of pixels, bit 15 the leftmost pixel; a half-width glyph uses bits 15-8.
  const std::uint16_t* rows;
  int width;  // 8 or 16
};

// True for rows and cells 0x21-0x7E.
bool IsJisCode(std::uint16_t jisCode);
// The glyph of a valid JIS code. A code the fonts leave empty gives a blank 16-wide glyph.
Glyph GlyphFor(std::uint16_t jisCode);
// Unicode scalar of a JIS X 0208 code as Shift-JIS (code page 932) reads it; 0 when none.
char32_t JisToUnicode(std::uint16_t jisCode);
// The JIS X 0208 code of a Unicode scalar; 0 when none.
std::uint16_t UnicodeToJis(char32_t c);

// Where a build whose packed tables leave the code page 932 readings out (the web page: the
// browser's Shift_JIS decoder knows them) takes them from, once, when it first reads the whole
// tables: the source fills `count` readings (every JIS code, rows then cells, 0 where none) and
// says whether it could. When it cannot, or no source is set, no code beyond the resident
// ones reads as a character. Set it before the program draws; other builds never call it.
using ReadingsSource = bool (*)(std::uint16_t* readings, std::size_t count);
void SetReadingsSource(ReadingsSource source);

// How many lookups so far the resident glyphs could not answer (each reads the whole tables).
// A run that draws only the program's texts, digits and single-byte echoes leaves it at 0.
std::uint64_t LookupsBeyondResident();

}  // namespace machine
