#include "machine/glyph_table.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <vector>

#include "machine/glyph_data.h"
#include "machine/glyph_packing.h"
#include "machine/glyph_resident.h"

namespace machine {

namespace {

bool IsJisByte(unsigned b) { return b >= 0x21 && b <= 0x7E; }

int Flat(std::uint16_t jisCode) {
  return ((jisCode >> 8) - 0x21) * glyph_data::kJisCells + ((jisCode & 0xFF) - 0x21);
}

// The whole tables as the program reads them: the compiled-in arrays, or the packed form
// unpacked at the first use. Asked only for a code the resident glyphs do not hold.
struct Tables {
  const std::uint16_t* glyphIndex;
  const std::uint16_t* glyphRows;  // kGlyphHeight per glyph
  const std::uint8_t* glyphWidth;
  const std::uint16_t* jisToUnicode;
  const std::uint32_t* unicodeToJis;
  std::size_t unicodeToJisCount;
};

std::atomic<std::uint64_t> beyondResident{0};
std::atomic<ReadingsSource> readingsSource{nullptr};

#ifdef LABORION_PACKED_GLYPHS
std::vector<std::uint16_t> Readings() {
#ifdef LABORION_READINGS_FROM_HOST
  std::vector<std::uint16_t> readings(glyph_data::kJisCodes, 0);
  const ReadingsSource source = readingsSource.load();
  if (source == nullptr || !source(readings.data(), readings.size()))
    std::fill(readings.begin(), readings.end(), 0);
  return readings;
#else
  return glyph_packing::UnpackReadings(glyph_data::kPackedReadings,
                                       glyph_data::kPackedReadingsSize);
#endif
}
#endif

const Tables& TheTables() {
  beyondResident.fetch_add(1, std::memory_order_relaxed);
#ifdef LABORION_PACKED_GLYPHS
  static const glyph_packing::GlyphTables unpacked =
      glyph_packing::Unpack(glyph_data::kPacked, glyph_data::kPackedSize, Readings());
  static const Tables tables{unpacked.glyphIndex.data(),   unpacked.glyphRows.data(),
                             unpacked.glyphWidth.data(),   unpacked.jisToUnicode.data(),
                             unpacked.unicodeToJis.data(), unpacked.unicodeToJis.size()};
#else
  static const Tables tables{
      glyph_data::kGlyphIndex,   glyph_data::kGlyphRows[0],
      glyph_data::kGlyphWidth,   glyph_data::kJisToUnicode,
      glyph_data::kUnicodeToJis, static_cast<std::size_t>(glyph_data::kUnicodeToJisCount)};
#endif
  return tables;
}

// Position of a valid code among the resident glyphs, or -1: a bit for each cell of a JIS row
// and the count of resident codes in the rows before, so that a lookup takes a few operations.
struct ResidentIndex {
  std::uint64_t cells[glyph_data::kJisCells][2] = {};
  std::uint16_t before[glyph_data::kJisCells] = {};
};

const ResidentIndex& TheResidentIndex() {
  static const ResidentIndex index = [] {
    ResidentIndex made;
    for (const std::uint16_t code : glyph_resident::TheLists().codes) {
      const int row = (code >> 8) - 0x21;
      const int cell = (code & 0xFF) - 0x21;
      made.cells[row][cell >> 6] |= std::uint64_t{1} << (cell & 63);
      for (int later = row + 1; later < glyph_data::kJisCells; ++later) ++made.before[later];
    }
    return made;
  }();
  return index;
}

int ResidentSlot(std::uint16_t jisCode) {
  const ResidentIndex& index = TheResidentIndex();
  const int row = (jisCode >> 8) - 0x21;
  const int cell = (jisCode & 0xFF) - 0x21;
  const std::uint64_t* cells = index.cells[row];
  const std::uint64_t word = cells[cell >> 6];
  const std::uint64_t bit = std::uint64_t{1} << (cell & 63);
  if ((word & bit) == 0) return -1;
  const int earlierWords = cell >> 6 ? std::popcount(cells[0]) : 0;
  return index.before[row] + earlierWords + std::popcount(word & (bit - 1));
}

// The blank full-width cell (glyph 0 of the whole tables), for codes outside the JIS space.
constexpr std::uint16_t kBlankRows[glyph_data::kGlyphHeight] = {};

}  // namespace

void SetReadingsSource(ReadingsSource source) { readingsSource.store(source); }

std::uint64_t LookupsBeyondResident() { return beyondResident.load(std::memory_order_relaxed); }

bool IsJisCode(std::uint16_t jisCode) {
  return IsJisByte(jisCode >> 8) && IsJisByte(jisCode & 0xFF);
}

Glyph GlyphFor(std::uint16_t jisCode) {
  // Callers should pass valid codes; anything else draws as the blank cell.
  if (!IsJisCode(jisCode)) return Glyph{kBlankRows, 16};
  if (const int slot = ResidentSlot(jisCode); slot >= 0)
    return Glyph{glyph_data::kResidentRows[slot], glyph_data::kResidentWidth[slot]};
  const Tables& t = TheTables();
  const int index = t.glyphIndex[Flat(jisCode)];
  return Glyph{t.glyphRows + static_cast<std::ptrdiff_t>(index) * glyph_data::kGlyphHeight,
               t.glyphWidth[index]};
}

char32_t JisToUnicode(std::uint16_t jisCode) {
  if (!IsJisCode(jisCode)) return 0;
  if (const int slot = ResidentSlot(jisCode); slot >= 0) return glyph_data::kResidentReading[slot];
  return TheTables().jisToUnicode[Flat(jisCode)];
}

std::uint16_t UnicodeToJis(char32_t c) {
  if (c == 0 || c > 0xFFFF) return 0;
  const std::uint32_t key = static_cast<std::uint32_t>(c) << 16;
  const auto find = [&](const std::uint32_t* first, std::size_t count) -> std::uint16_t {
    const std::uint32_t* last = first + count;
    const std::uint32_t* it = std::lower_bound(first, last, key);
    return it != last && (*it >> 16) == c ? static_cast<std::uint16_t>(*it & 0xFFFF) : 0;
  };
  const std::vector<std::uint32_t>& resident = glyph_resident::TheLists().unicodeToJis;
  if (const std::uint16_t jis = find(resident.data(), resident.size())) return jis;
  const Tables& t = TheTables();
  return find(t.unicodeToJis, t.unicodeToJisCount);
}

}  // namespace machine
