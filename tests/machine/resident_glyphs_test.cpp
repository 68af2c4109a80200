// The resident glyphs: the same glyphs and readings as the whole tables, and enough for every
// run that does not type a character of its own (the web build unpacks the whole tables only
// when a lookup goes beyond them). A lookup beyond them still draws the right glyph.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "draw/graph.h"
#include "machine/glyph_data.h"
#include "machine/glyph_resident.h"
#include "machine/glyph_table.h"
#include "machine/machine.h"
#include "machine/sjis.h"
#include "reagents/reagent_list.h"
#include "reagents/reference_sheet_data.h"
#include "reagents/screen_table.h"
#include "shell/menu_table.h"
#include "support/script_run.h"

namespace machine {
namespace {

namespace data = glyph_data;

int Flat(std::uint16_t jis) {
  return ((jis >> 8) - 0x21) * data::kJisCells + ((jis & 0xFF) - 0x21);
}

const std::uint16_t* WholeRows(std::uint16_t jis) {
  return data::kGlyphRows[data::kGlyphIndex[Flat(jis)]];
}

const std::vector<std::uint16_t>& ResidentCodes() { return glyph_resident::TheLists().codes; }

bool IsResident(std::uint16_t jis) {
  for (const std::uint16_t code : ResidentCodes())
    if (code == jis) return true;
  return false;
}

TEST(ResidentGlyphs, AreTheWholeTablesGlyphsAndReadings) {
  ASSERT_EQ(ResidentCodes().size(), static_cast<std::size_t>(data::kResidentCount));
  for (int i = 0; i < data::kResidentCount; ++i) {
    const std::uint16_t jis = ResidentCodes()[static_cast<std::size_t>(i)];
    SCOPED_TRACE(jis);
    ASSERT_TRUE(IsJisCode(jis));
    if (i > 0) {
      EXPECT_LT(ResidentCodes()[static_cast<std::size_t>(i) - 1],
                jis);  // ascending, for the search
    }
    const int index = data::kGlyphIndex[Flat(jis)];
    EXPECT_EQ(data::kResidentWidth[i], data::kGlyphWidth[index]);
    for (int row = 0; row < data::kGlyphHeight; ++row)
      EXPECT_EQ(data::kResidentRows[i][row], data::kGlyphRows[index][row]) << "row " << row;
    EXPECT_EQ(data::kResidentReading[i], data::kJisToUnicode[Flat(jis)]);
  }
  // The reverse entries: exactly the whole map's entries with a resident code.
  std::vector<std::uint32_t> expected;
  for (int i = 0; i < data::kUnicodeToJisCount; ++i)
    if (IsResident(static_cast<std::uint16_t>(data::kUnicodeToJis[i] & 0xFFFF)))
      expected.push_back(data::kUnicodeToJis[i]);
  EXPECT_EQ(glyph_resident::TheLists().unicodeToJis, expected);
}

// Through the lookups, resident or not, every code and reading is the whole tables'.
TEST(ResidentGlyphs, LookupsGiveTheWholeTablesForEveryCode) {
  for (int row = 0x21; row <= 0x7E; ++row) {
    for (int cell = 0x21; cell <= 0x7E; ++cell) {
      const auto jis = static_cast<std::uint16_t>(row << 8 | cell);
      const Glyph g = GlyphFor(jis);
      ASSERT_EQ(g.width, data::kGlyphWidth[data::kGlyphIndex[Flat(jis)]]) << jis;
      for (int y = 0; y < data::kGlyphHeight; ++y) ASSERT_EQ(g.rows[y], WholeRows(jis)[y]) << jis;
      ASSERT_EQ(JisToUnicode(jis), data::kJisToUnicode[Flat(jis)]) << jis;
    }
  }
  for (int i = 0; i < data::kUnicodeToJisCount; ++i) {
    const std::uint32_t entry = data::kUnicodeToJis[i];
    ASSERT_EQ(UnicodeToJis(entry >> 16), entry & 0xFFFF) << (entry >> 16);
  }
  // Outside the JIS space: the blank full-width cell, no reading.
  for (const std::uint16_t bad : {0x0000, 0x2020, 0x217F, 0x7F21, 0xFFFF}) {
    const Glyph g = GlyphFor(bad);
    EXPECT_EQ(g.width, 16) << bad;
    for (int y = 0; y < data::kGlyphHeight; ++y) EXPECT_EQ(g.rows[y], 0) << bad;
    EXPECT_EQ(JisToUnicode(bad), 0U) << bad;
  }
  EXPECT_EQ(UnicodeToJis(U'\U0001F600'), 0);
  EXPECT_EQ(UnicodeToJis(U'é'), 0);  // no Shift-JIS form
}

// The program's own texts from its tables, drawn as the glyph service draws them.
TEST(ResidentGlyphs, HoldEveryCharacterOfTheProgramsTables) {
  std::vector<std::string> texts = {std::string(Machine::ErrorMessage(5)),
                                    std::string(Machine::ErrorMessage(68))};
  for (const shell::MenuEntry& entry : shell::MenuEntries()) texts.push_back(entry.button.label);
  std::vector<std::string_view> utf8;
  for (const reagents::SheetText& sheet : reagents::SheetTexts()) utf8.emplace_back(sheet.utf8);
  for (const reagents::ReagentRow& row : reagents::ReagentList()) {
    if (!row.button) continue;
    const reagents::ScreenParameters& screen = reagents::ScreenParametersOf(row.constants.reagent);
    utf8.insert(utf8.end(), {screen.intro, screen.percentQuestion, screen.note, screen.answer,
                             screen.normalitySentence});
    if (screen.caution) utf8.push_back(screen.caution->text);
  }
  for (const std::string_view text : utf8) texts.push_back(sjis::FromUtf8(text));
  // Every single byte the glyph service can draw (the figures, and what a sentence may hold).
  for (int b = 32; b <= 223; ++b)
    if (b < 128 || b >= 160) texts.emplace_back(1, static_cast<char>(b));
  for (const std::string& text : texts) {
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t length = sjis::IsLeadByte(static_cast<std::uint8_t>(text[at])) ? 2 : 1;
      const std::string_view character = std::string_view(text).substr(at, length);
      const std::uint16_t jis = draw::ChooseGlyph(character).jisCode;
      EXPECT_TRUE(IsResident(jis)) << sjis::ToUtf8(character) << " in " << sjis::ToUtf8(text);
      at += length;
    }
  }
}

// Whole runs through the program, as the headless machine makes them: every lookup the
// resident glyphs answer. The reference pictures' runs (golden_check) make the same check.
TEST(ResidentGlyphs, AnswerEveryLookupOfTheProgramsRuns) {
  std::vector<std::string> runs;
  for (const reagents::ReagentRow& row : reagents::ReagentList()) {
    if (!row.button) continue;
    const std::string click = testing_support::ClickReagentButton(row.constants.id);
    // Refused lines (letters, half-width kana, two numbers, beyond the limits), editing, the
    // answers, the again button with the smallest figures, and back to the menu.
    runs.push_back(click +
                   "type abc\\n\ntype ｱｲｳ!?~\\n\ntype 1 2\\n\ntype 1000\\n\ntype -5\\n\n"
                   "type 99x\nkey backspace\nkey backspace\nkey backspace\ntype 10\\n\ntype "
                   "100\\n\nwords\nclick 435 365\n"
                   "type 0.01\\n\ntype 1\\n\nwords\nclick 560 365\nwords\n");
  }
  runs.push_back("click 560 310\nwords\nclick 560 365\nwords\n");  // the recipe sheet and back
  runs.push_back("click 560 365\ntext\nmove 0 0\n");               // the farewell
  runs.push_back("nomouse\n");                                     // error 68
  runs.push_back("eightcolours\n");                                // error 5
  for (const std::string& run : runs) {
    const std::uint64_t before = LookupsBeyondResident();
    const auto result = testing_support::RunScript(run);
    ASSERT_TRUE(result.machine);
    result.machine->Shot();  // the text plane's glyphs too
    EXPECT_EQ(LookupsBeyondResident(), before) << run;
  }
}

// A character the program never writes, typed into an entry: echoed with the whole font's
// glyph (the lookup goes beyond the resident glyphs; in the web build it unpacks the font).
TEST(ResidentGlyphs, ATypedKanjiIsEchoedWithTheWholeFontsGlyph) {
  const std::uint16_t kanji = UnicodeToJis(U'鶴');
  ASSERT_NE(kanji, 0);
  ASSERT_FALSE(IsResident(kanji));
  const std::uint64_t before = LookupsBeyondResident();
  const auto result =
      testing_support::RunScript(testing_support::ClickReagentButton("hcl") + "type 鶴\n");
  const TextPlane& text = result.machine->text();
  const std::uint16_t sjisCode = sjis::FromJis(kanji);
  int row = 0, column = 0;
  for (int r = 1; r <= kTextRows && row == 0; ++r)
    for (int c = 1; c <= kTextColumns; ++c)
      if (text.At(r, c).code == sjisCode) row = r, column = c;
  ASSERT_NE(row, 0) << "the kanji was not echoed";
  const Picture picture = result.machine->Shot();
  const int colour = text.At(row, column).attribute & 7;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool ink = WholeRows(kanji)[y] & (0x8000u >> x);
      const int pixel = picture[((row - 1) * 16 + y) * kScreenWidth + (column - 1) * 8 + x];
      if (ink) {
        EXPECT_EQ(pixel, colour) << x << "," << y;
      }
    }
  }
  EXPECT_GT(LookupsBeyondResident(), before);
}

}  // namespace
}  // namespace machine
