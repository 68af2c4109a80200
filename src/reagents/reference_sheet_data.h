// The recipe sheet's fixed content: texts, ruling and underlines, each table in drawing order.
#pragma once

#include <span>

namespace reagents {

// One text on the sheet: the top-left pixel of its first cell and the text in UTF-8.
struct SheetText {
  int x;
  int y;
  const char* utf8;
};

// One solid one-pixel line between two points, both ends included.
struct SheetLine {
  int x1;
  int y1;
  int x2;
  int y2;
};

inline constexpr int kSheetTextColour = 0;
inline constexpr int kSheetTextBackground = 7;
inline constexpr int kRulingColour = 1;
inline constexpr int kUnderlineColour = 4;

std::span<const SheetText> SheetTexts();       // black on the white face
std::span<const SheetLine> SheetRuling();      // the table's frame and row separators
std::span<const SheetLine> SheetUnderlines();  // one under each quantity

}  // namespace reagents
