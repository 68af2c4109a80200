#include "machine/glyph_texts.h"

#include <algorithm>

#include "machine/glyph_table.h"
#include "machine/key_sort.h"
#include "machine/sjis.h"

namespace machine {
namespace {

constexpr int kCellHeight = 16;
// The widest gap between two glyphs of one run: the typed sentences leave one pixel.
constexpr int kRunGap = 4;
constexpr int kHalfWidth = 8;
constexpr std::uint16_t kBlankCell = 0x287E;
constexpr int kHalfWidthAsciiRow = 0x29;
constexpr int kHalfWidthKanaRow = 0x2A;

bool Inside(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

// A space, an ideographic space, or a glyph that reads as nothing.
bool IsBlank(const std::string& character) {
  return character.empty() || character == " " || character == "\xE3\x80\x80";
}

bool Shows(const GraphicsPlane& plane, const PlacedGlyph& glyph) {
  const Glyph look = GlyphFor(glyph.jisCode);
  // The blank cell's right half is the next character's to cover.
  const int columns = glyph.jisCode == kBlankCell ? kHalfWidth : look.width;
  for (int row = 0; row < kCellHeight; ++row) {
    for (int col = 0; col < columns; ++col) {
      const int x = glyph.x + col, y = glyph.y + row;
      if (!GraphicsPlane::OnScreen(x, y)) continue;
      const bool ink = look.rows[row] & (0x8000 >> col);
      if (plane.At(x, y) != (ink ? glyph.foreground : glyph.background)) return false;
    }
  }
  return true;
}

}  // namespace

void GlyphTexts::Put(const PlacedGlyph& glyph) {
  std::erase_if(glyphs_, [&](const PlacedGlyph& old) {
    return Inside(old.x, old.y, glyph.x, glyph.y, glyph.x + glyph.width - 1,
                  glyph.y + kCellHeight - 1);
  });
  glyphs_.push_back(glyph);
}

void GlyphTexts::Cover(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  std::erase_if(glyphs_, [&](const PlacedGlyph& old) {
    return Inside(old.x, old.y, left, top, right, bottom);
  });
}

std::vector<GlyphText> GlyphTexts::Runs(const GraphicsPlane& plane) const {
  // Top to bottom, left to right.
  std::vector<std::uint64_t> keys;
  for (std::size_t i = 0; i < glyphs_.size(); ++i)
    if (Shows(plane, glyphs_[i])) keys.push_back(PlaceKey(glyphs_[i].y, glyphs_[i].x, i));
  SortKeys(keys);
  std::vector<GlyphText> runs;
  bool open = false;   // the last run takes the next glyph
  std::string blanks;  // blanks after the open run's last character
  int blankCount = 0;
  int lastY = 0, lastRight = 0;  // the glyph before, whatever it showed
  bool any = false;
  for (const std::uint64_t key : keys) {
    const PlacedGlyph& glyph = glyphs_[KeyPlace(key)];
    // The blank cell is 16 wide but the pen moves on by 8: the next glyph overlaps it.
    const bool adjacent = any && glyph.y == lastY && glyph.x >= lastRight - kHalfWidth &&
                          glyph.x <= lastRight + kRunGap;
    if (!adjacent) open = false;
    any = true;
    lastY = glyph.y;
    lastRight = glyph.x + glyph.width;
    const std::string character = GlyphCharacter(glyph.jisCode);
    if (IsBlank(character)) {
      if (!open) continue;
      blanks += character;
      if (++blankCount >= 2) open = false;  // a gap: what follows is another text
      continue;
    }
    if (!open) {
      runs.push_back(GlyphText{glyph.x, glyph.y, 0, "", glyph.foreground, glyph.background});
      open = true;
    } else {
      runs.back().utf8 += blanks;
    }
    blanks.clear();
    blankCount = 0;
    runs.back().utf8 += character;
    runs.back().width = lastRight - runs.back().x;
  }
  return runs;
}

std::string GlyphCharacter(std::uint16_t jisCode) {
  const int row = jisCode >> 8;
  const int cell = jisCode & 0xFF;
  if (jisCode == kBlankCell) return " ";
  if (row == kHalfWidthAsciiRow) return std::string(1, static_cast<char>(cell));
  if (row == kHalfWidthKanaRow) {
    const char byte = static_cast<char>(0xA1 + (cell - 0x21));
    return cell - 0x21 < 63 ? sjis::ToUtf8(std::string_view(&byte, 1)) : "";
  }
  if (JisToUnicode(jisCode) == 0) return "";
  const std::uint16_t bytes = sjis::FromJis(jisCode);
  const char pair[2] = {static_cast<char>(bytes >> 8), static_cast<char>(bytes & 0xFF)};
  return sjis::ToUtf8(std::string_view(pair, 2));
}

}  // namespace machine
