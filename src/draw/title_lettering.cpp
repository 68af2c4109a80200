#include "draw/title_lettering.h"

#include "draw/characters.h"
#include "draw/graph.h"

namespace draw {
namespace {

constexpr int kCellX = 0;
constexpr int kCellY = 352;
constexpr int kCellRows = 16;
constexpr int kEraseSize = 16;  // the whole cell, whatever the sample width
constexpr int kMarkRow = 23;
constexpr char kMark[] = "\x87";  // a solid cell on the text plane
constexpr int kLit = 7;
constexpr int kUnlit = 0;

}  // namespace

void DrawTitleLettering(machine::Machine& m, std::string_view word, int scaleX, int scaleY,
                        int originX, int originY, int blockColour, int letterGap, int markColour,
                        int eraseColour) {
  const int count = CountCharacters(word);
  // A half-width character in a mixed word is still sampled 16 wide, so the right half of
  // the cell shows whatever the previous character (or the screen) left there.
  const int sampleWidth = static_cast<int>(word.size()) != count ? 16 : 8;

  m.SetTextColour(markColour);
  m.Locate(kMarkRow, 1);
  m.Print(kMark);
  m.Print(kMark);
  m.PrintLine(kMark);

  int x = originX;
  CharacterCursor cursor(word);
  for (std::string_view character = cursor.Next(); !character.empty(); character = cursor.Next()) {
    DrawGlyphText(m, kCellX, kCellY, character, kLit, kUnlit);
    for (int c = 0; c < sampleWidth; ++c) {
      for (int row = 0; row < kCellRows; ++row) {
        if (m.ReadPixel(kCellX + c, kCellY + row) != kLit) continue;
        const int left = x + scaleX * c;
        const int top = originY + scaleY * row;
        m.FillBox(left, top, left + scaleX, top + scaleY, blockColour);
      }
    }
    x += sampleWidth * scaleX + letterGap;
  }

  m.FillBox(kCellX, kCellY, kCellX + kEraseSize - 1, kCellY + kEraseSize - 1, eraseColour);
  // Blanks the first mark only; the other two stay until the text plane is next cleared.
  m.Locate(kMarkRow, 1);
  m.Print(" ");
}

}  // namespace draw
