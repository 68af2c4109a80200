// The tables behind glyph_table.cpp. Their definitions are generated at build time by
// tools/make_glyph_table from the Shinonome fonts and code page 932; nothing else should use
// them (but the test that unpacks the packed form and compares).
#pragma once

#include <cstddef>
#include <cstdint>

namespace machine::glyph_data {

inline constexpr int kJisCells = 94;  // rows and cells 0x21-0x7E
inline constexpr int kJisCodes = kJisCells * kJisCells;
inline constexpr int kGlyphHeight = 16;

// Index into the glyph list of every JIS code, ordered by (row - 0x21) * 94 + (cell - 0x21).
// Glyph 0 is the blank full-width cell.
extern const std::uint16_t kGlyphIndex[kJisCodes];
// The distinct glyphs: kGlyphHeight rows each, bit 15 the leftmost pixel.
extern const int kGlyphCount;
extern const std::uint16_t kGlyphRows[][kGlyphHeight];
extern const std::uint8_t kGlyphWidth[];

// Unicode of every JIS code as code page 932 reads it, 0 where none; same order as kGlyphIndex.
extern const std::uint16_t kJisToUnicode[kJisCodes];
// Reverse map, (unicode << 16 | jisCode) in ascending order; where several JIS codes read as
// the same character only the lowest one is listed.
extern const int kUnicodeToJisCount;
extern const std::uint32_t kUnicodeToJis[];

// The resident glyphs: those the program's own texts and every single byte can draw, as
// arrays in every build, so that a run that draws nothing else never reads the whole tables
// (in the web build: never unpacks them). In a library of their own, in a compact form that
// glyph_resident.h reads: the codes ascending, as steps between their places in the order of
// kGlyphIndex (the first from -1), a byte each, or 0 and the step in the two bytes after, low
// first; rows, width and code page 932 reading by the codes' positions; and a bit for each
// position (bit i % 8 of byte i / 8), set where kUnicodeToJis maps its reading to its code.
extern const int kResidentCount;
extern const std::size_t kResidentStepsSize;
extern const std::uint8_t kResidentSteps[];
extern const std::uint16_t kResidentRows[][kGlyphHeight];
extern const std::uint8_t kResidentWidth[];
extern const std::uint16_t kResidentReading[];
extern const std::uint8_t kResidentReverse[];

// The same tables packed (machine/glyph_packing.h), without the resident glyphs' pixels, in a
// library of their own; the code page 932 readings packed in another, which the web build
// leaves out (its readings come from the browser).
extern const std::size_t kPackedSize;
extern const std::uint8_t kPacked[];
extern const std::size_t kPackedReadingsSize;
extern const std::uint8_t kPackedReadings[];

}  // namespace machine::glyph_data
