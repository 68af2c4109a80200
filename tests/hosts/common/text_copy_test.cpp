// The screen in words: glyph texts and the text plane merged by position, in reading order.
#include "hosts/common/text_copy.h"

#include <gtest/gtest.h>

#include "hosts/headless/headless_machine.h"
#include "machine/glyph_table.h"
#include "machine/sjis.h"

namespace hosts {
namespace {

void PutFullWidth(HeadlessMachine& m, int x, int y, const std::u32string& text) {
  for (const char32_t c : text) {
    machine::GlyphRequest request;
    request.x = static_cast<std::int16_t>(x);
    request.y = static_cast<std::int16_t>(y);
    request.jisCode = machine::UnicodeToJis(c);
    m.PutGlyph(request);
    x += 17;
  }
}

void Write(HeadlessMachine& m, int row, int column, const std::string& utf8) {
  m.Locate(row, column);
  m.Print(machine::sjis::FromUtf8(utf8));
}

TEST(ScreenWords, GlyphsAndTextPlaneMergeByPositionIntoLines) {
  HeadlessMachine m;
  EXPECT_EQ(ScreenAsText(m), "");

  // A sentence with a bracket the figure is written into (text row 19 is y 288), a question
  // with its entry's figure 9 pixels lower, and text-plane words of their own.
  PutFullWidth(m, 70, 286, U"塩酸（　　　　）ｍｌ");
  Write(m, 19, 19, "23.90");
  PutFullWidth(m, 90, 215, U"何ｍｌ？");
  Write(m, 15, 49, "100");
  Write(m, 2, 3, "two  words");  // two blanks part them
  Write(m, 2, 40, "one word");
  Write(m, 5, 1, "tab\x01stop");  // a control code copies as a blank, as the plane's rows read
  m.Locate(23, 2);
  m.Print("\x87");  // the title's solid marks, one at a time: decoration
  m.Print("\x87");
  EXPECT_EQ(ScreenAsText(m),
            "two words one word\n"
            "tab stop\n"
            "何ｍｌ？ 100\n"
            "塩酸（ 23.90 ）ｍｌ\n");
}

TEST(ScreenWords, PiecesAtOneLeftEdgeReadHigherFirstThenGlyphsBeforeText) {
  HeadlessMachine m;
  Write(m, 1, 1, "7");             // (0, 0)
  PutFullWidth(m, 0, 4, U"何");    // the same left edge, a few pixels lower: the same line
  PutFullWidth(m, 24, 16, U"水");  // the text plane's (24, 16), with a glyph put first
  Write(m, 2, 4, "8");
  Write(m, 2, 1, "x");  // left of both on that line
  EXPECT_EQ(ScreenAsText(m), "7 何\nx 水 8\n");
}

TEST(ScreenWords, TheNumberBeingTypedIsLeftOutUntilEnter) {
  HeadlessMachine m;
  std::vector<std::string> seen;
  int step = 0;
  m.SetInputSource([&](HeadlessMachine& h, machine::WaitKind, std::int64_t) {
    seen.push_back(ScreenAsText(ReadScreen(h, true)));
    EXPECT_EQ(ScreenAsText(h), step == 0 ? "何？\n" : "何？ 1\n");  // the copy shows it all
    h.FeedKey(step++ == 0 ? "1" : "\r");
  });
  PutFullWidth(m, 0, 32, U"何？");
  m.Locate(3, 10);
  m.InputNumber();
  EXPECT_EQ(ScreenAsText(ReadScreen(m, true)), "何？ 1\n");
  EXPECT_EQ(seen, (std::vector<std::string>{"何？\n", "何？\n"}));
}

}  // namespace
}  // namespace hosts
