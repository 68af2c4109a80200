// The packed glyph tables, unpacked, are the compiled-in arrays exactly: every glyph, width,
// index entry and code page 932 reading, and the reverse map made from them. So a program
// built with the packed form draws and reads every text as one built with the arrays. The
// readings travel in a stream of their own, which the web build leaves to the browser; the
// glyphs' stream takes them from either.
#include "machine/glyph_packing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "machine/glyph_data.h"

namespace {

namespace data = machine::glyph_data;
using machine::glyph_packing::Unpack;
using machine::glyph_packing::UnpackReadings;

std::vector<std::uint16_t> PackedReadings() {
  return UnpackReadings(data::kPackedReadings, data::kPackedReadingsSize);
}

TEST(PackedGlyphs, UnpackToTheCompiledInTables) {
  const auto t = Unpack(data::kPacked, data::kPackedSize, PackedReadings());
  ASSERT_EQ(t.glyphWidth.size(), static_cast<std::size_t>(data::kGlyphCount));
  EXPECT_TRUE(std::equal(t.glyphWidth.begin(), t.glyphWidth.end(), data::kGlyphWidth));
  ASSERT_EQ(t.glyphRows.size(), static_cast<std::size_t>(data::kGlyphCount) * data::kGlyphHeight);
  EXPECT_TRUE(std::equal(t.glyphRows.begin(), t.glyphRows.end(), data::kGlyphRows[0]));
  ASSERT_EQ(t.glyphIndex.size(), static_cast<std::size_t>(data::kJisCodes));
  EXPECT_TRUE(std::equal(t.glyphIndex.begin(), t.glyphIndex.end(), data::kGlyphIndex));
  ASSERT_EQ(t.jisToUnicode.size(), static_cast<std::size_t>(data::kJisCodes));
  EXPECT_TRUE(std::equal(t.jisToUnicode.begin(), t.jisToUnicode.end(), data::kJisToUnicode));
  ASSERT_EQ(t.unicodeToJis.size(), static_cast<std::size_t>(data::kUnicodeToJisCount));
  EXPECT_TRUE(std::equal(t.unicodeToJis.begin(), t.unicodeToJis.end(), data::kUnicodeToJis));
}

// A host without readings to give (a browser lacking the decoder): the glyphs stay whole, no
// code reads as a character. A shared reading maps back to its lowest code.
TEST(PackedGlyphs, TheReverseMapComesFromTheReadingsGiven) {
  const auto none =
      Unpack(data::kPacked, data::kPackedSize, std::vector<std::uint16_t>(data::kJisCodes, 0));
  EXPECT_TRUE(std::equal(none.glyphRows.begin(), none.glyphRows.end(), data::kGlyphRows[0]));
  EXPECT_TRUE(none.unicodeToJis.empty());

  std::vector<std::uint16_t> readings(data::kJisCodes, 0);
  readings[94 * 0x10 + 0x00] = 0x4E9C;  // JIS 0x3121
  readings[94 * 0x04 + 0x02] = 0x4E9C;  // JIS 0x2523, lower
  readings[94 * 0x00 + 0x00] = 0x3000;  // JIS 0x2121
  const auto shared = Unpack(data::kPacked, data::kPackedSize, readings);
  EXPECT_EQ(shared.unicodeToJis, (std::vector<std::uint32_t>{0x30002121u, 0x4E9C2523u}));
}

TEST(PackedGlyphs, ACutOrDamagedStreamIsRefused) {
  const std::vector<std::uint8_t> cut(data::kPacked, data::kPacked + data::kPackedSize / 2);
  EXPECT_THROW(Unpack(cut.data(), cut.size(), PackedReadings()), std::runtime_error);
  // A different glyph count at the front no longer matches the index.
  std::vector<std::uint8_t> damaged(data::kPacked, data::kPacked + data::kPackedSize);
  damaged[1] ^= 0x40;
  EXPECT_THROW(Unpack(damaged.data(), damaged.size(), PackedReadings()), std::runtime_error);
  const std::vector<std::uint8_t> cutReadings(
      data::kPackedReadings, data::kPackedReadings + data::kPackedReadingsSize / 2);
  EXPECT_THROW(UnpackReadings(cutReadings.data(), cutReadings.size()), std::runtime_error);
  EXPECT_THROW(Unpack(data::kPacked, data::kPackedSize, std::vector<std::uint16_t>(100, 0)),
               std::runtime_error);
}

}  // namespace
