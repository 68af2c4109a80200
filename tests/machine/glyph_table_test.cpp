#include "machine/glyph_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/sjis.h"

namespace machine {
namespace {

struct InkBox {
  int top = 16, bottom = -1, left = 16, right = -1;
  bool blank() const { return bottom < 0; }
};

// Bounding box of the set pixels of a glyph; columns count from the left edge.
InkBox InkOf(const Glyph& g) {
  InkBox box;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if ((g.rows[y] & (0x8000u >> x)) == 0) continue;
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
    }
  }
  return box;
}

// Every non-ASCII character the system's own texts use.
constexpr std::string_view kSystemCharacters =
    "　。あいうえかがくこごさしすせそただつてでとなにのはへまめもょりるれろをん"
    "アイウェエオカクコジスセゼタチデトナニネノバパフブベボミムメモュョヨラリルレロンー"
    "一中了他何備入再冷分力加化却囲塩子学定市度引強後微教数晶末材校水沸液準溶濃炭無煮版生発"
    "研硫究範粉素終結薄薬規許試販過適酢酸量鉄銅％（）＋，－．０１２３４５６７８９？ＢＮＴ［］ｃｇｌ"
    "ｍ";

TEST(GlyphTable, SpaceCellIsBlank) { EXPECT_TRUE(InkOf(GlyphFor(0x287E)).blank()); }

TEST(GlyphTable, HalfWidthRowsComeFromTheEightDotFont) {
  // Row 0x29 is ASCII by cell, row 0x2A the half-width katakana 0xA1-0xDF.
  for (std::uint16_t code : {0x2941, 0x2967, 0x297E, 0x2A21, 0x2A31, 0x2A5F}) {
    SCOPED_TRACE(code);
    const Glyph g = GlyphFor(code);
    EXPECT_EQ(g.width, 8);
    const InkBox ink = InkOf(g);
    EXPECT_FALSE(ink.blank());
    EXPECT_LT(ink.right, 8);
  }
  // Past 0xDF there is nothing half-width.
  EXPECT_EQ(GlyphFor(0x2A60).width, 16);
  EXPECT_TRUE(InkOf(GlyphFor(0x2A60)).blank());
}

TEST(GlyphTable, GlyphsSitOnTheBaselineOfTheCell) {
  const InkBox a = InkOf(GlyphFor(0x2941));  // A
  const InkBox g = InkOf(GlyphFor(0x2967));  // g
  EXPECT_GT(a.top, 0);
  EXPECT_GT(g.top, a.top);
  EXPECT_LT(a.bottom, 15);
  EXPECT_GT(g.bottom, a.bottom);  // the descender goes below the baseline

  // The box-drawing cross touches all four edges only when placed exactly.
  const std::uint16_t cross = UnicodeToJis(U'┼');
  ASSERT_EQ(cross, 0x282B);
  const InkBox c = InkOf(GlyphFor(cross));
  EXPECT_EQ(c.top, 0);
  EXPECT_EQ(c.bottom, 15);
  EXPECT_EQ(c.left, 0);
  EXPECT_EQ(c.right, 15);

  const Glyph koi = GlyphFor(0x473B);  // 濃
  EXPECT_EQ(koi.width, 16);
  const InkBox k = InkOf(koi);
  EXPECT_GE(k.bottom - k.top, 13);
  EXPECT_GE(k.right - k.left, 13);
}

TEST(GlyphTable, EveryCharacterOfTheSystemHasAGlyph) {
  const std::string bytes = sjis::FromUtf8(kSystemCharacters);
  ASSERT_EQ(bytes.size(), 2 * (kSystemCharacters.size() / 3));
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const std::uint16_t jis =
        sjis::ToJis(static_cast<std::uint8_t>(bytes[i]), static_cast<std::uint8_t>(bytes[i + 1]));
    SCOPED_TRACE(jis);
    ASSERT_TRUE(IsJisCode(jis));
    const Glyph g = GlyphFor(jis);
    EXPECT_EQ(g.width, 16);
    EXPECT_EQ(InkOf(g).blank(), jis == 0x2121);  // only the full-width space is empty
  }
}

TEST(GlyphTable, UnicodeFollowsCodePage932) {
  EXPECT_EQ(JisToUnicode(0x215D), U'\uFF0D');  // fullwidth hyphen-minus, not U+2212
  EXPECT_EQ(JisToUnicode(0x2140), U'\uFF3C');  // fullwidth reverse solidus
  EXPECT_EQ(JisToUnicode(0x2D21), U'①');       // NEC row 13
  EXPECT_EQ(JisToUnicode(0x2941), 0);
  EXPECT_EQ(UnicodeToJis(U'\uFF0D'), 0x215D);
  EXPECT_EQ(UnicodeToJis(U'濃'), 0x473B);
  // Characters present twice read back as the JIS X 0208 one.
  EXPECT_EQ(UnicodeToJis(U'∵'), 0x2268);
  EXPECT_EQ(UnicodeToJis(U'A'), 0);
  EXPECT_EQ(UnicodeToJis(U'é'), 0);
  for (std::uint16_t code : {0x2020, 0x217F, 0x7F21, 0}) EXPECT_FALSE(IsJisCode(code));
}

// The character-number arithmetic: N = 256 + 188 * lead index + trail index, 94 to a JIS row.
TEST(Sjis, JisArithmeticCoversEveryPair) {
  for (int lead = 0; lead < 256; ++lead) {
    for (int trail = 0; trail < 256; ++trail) {
      const bool leadOk = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
      const bool trailOk = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
      std::uint16_t expected = 0;
      if (leadOk && trailOk) {
        const int leadIndex = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
        const int trailIndex = trail <= 0x7E ? trail - 0x40 : trail - 0x80 + 63;
        const int n = 188 * leadIndex + trailIndex;
        if (n / 94 <= 0x7E - 0x21)
          expected = static_cast<std::uint16_t>((0x21 + n / 94) << 8 | (0x21 + n % 94));
      }
      const auto l = static_cast<std::uint8_t>(lead);
      const auto t = static_cast<std::uint8_t>(trail);
      ASSERT_EQ(sjis::IsLeadByte(l), leadOk) << lead;
      ASSERT_EQ(sjis::IsTrailByte(t), trailOk) << trail;
      ASSERT_EQ(sjis::ToJis(l, t), expected) << lead << ' ' << trail;
      if (expected != 0) {
        ASSERT_EQ(sjis::FromJis(expected), lead << 8 | trail);
      }
    }
  }
}

TEST(Sjis, SystemTextsRoundTrip) {
  const std::string_view texts[] = {
      "－　ミ ト ラ ゼ ノ ス （中学校版）Ver.1.0  Q.LABOX－",
      "教材研究ごくろうさまです。",
      "ｍｌ",
      "市販の濃塩酸は３７％（１２規定）の水溶液です。",
      " メニューへ",
      "引数が許される範囲ではありません(ERR=5)",
      kSystemCharacters,
  };
  for (std::string_view text : texts) {
    const std::string bytes = sjis::FromUtf8(text);
    EXPECT_EQ(bytes.find('?'), std::string::npos) << text;
    EXPECT_EQ(sjis::ToUtf8(bytes), text);
  }
  EXPECT_EQ(sjis::FromUtf8("濃塩酸"), "\x94\x5A\x89\x96\x8E\x5F");
  EXPECT_EQ(sjis::FromUtf8("－"), "\x81\x7C");
}

TEST(Sjis, SingleBytesAndMalformedInput) {
  struct Case {
    std::string_view shiftJis, utf8;
  };
  for (const Case& c : {
           Case{"A~\x7F", "A~\x7F"},
           Case{"\xB1\xDF\xA1", "ｱﾟ｡"},
           Case{"\x87", "█"},
           Case{"\x87 \x87", "█ █"},
           Case{"\x87\x40", "①"},  // followed by a trail byte it is a lead byte
           Case{"\x80\xA0\xFD\xFF", "\uFFFD\uFFFD\uFFFD\uFFFD"},
           Case{"\x88\x40", "\uFFFD"},  // a pair with no character
           Case{"\xF0\x40", "\uFFFD"},  // beyond JIS row 0x7E
           Case{"\x81\x20", "\uFFFD "},
           Case{"\x94", "\uFFFD"},
       }) {
    EXPECT_EQ(sjis::ToUtf8(c.shiftJis), c.utf8) << c.utf8;
  }
  for (const Case& c : {
           Case{"\xB1\xDF\x87x", "ｱﾟ█x"}, Case{"???", "é€😀"}, Case{"?", "\xC3"},  // cut short
           Case{"??", "\xC0\xAF"},                                                // overlong
           Case{"???", "\xED\xA0\x80"},                                           // surrogate
       }) {
    EXPECT_EQ(sjis::FromUtf8(c.utf8), c.shiftJis);
  }
}

}  // namespace
}  // namespace machine
