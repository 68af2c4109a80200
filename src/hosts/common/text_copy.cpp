#include "hosts/common/text_copy.h"

#include <cstdint>
#include <utility>

#include "machine/key_sort.h"

namespace hosts {
namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kSameLineDrop = 10;
constexpr char kBlock[] = "\xE2\x96\x88";  // U+2588, the machine's solid block

bool OnlyBlocks(const std::string& utf8) {
  for (std::size_t at = 0; at < utf8.size();) {
    if (utf8.compare(at, 3, kBlock) == 0) {
      at += 3;
    } else if (utf8[at] == ' ') {
      ++at;
    } else {
      return false;
    }
  }
  return true;
}

// The runs of one text row; `entryColumn` (0: none) is the cursor of a number entry on it.
void ReadRow(const machine::TextPlane& text, int row, int entryColumn,
             std::vector<ScreenPiece>& out) {
  int column = 1;
  while (column <= machine::kTextColumns) {
    if (text.At(row, column).code == ' ' && !text.At(row, column).continuation) {
      ++column;
      continue;
    }
    const int first = column;
    int last = column;  // the last cell that is not blank
    for (; column <= machine::kTextColumns; ++column) {
      const machine::TextCell& cell = text.At(row, column);
      if (cell.code != ' ' || cell.continuation) {
        last = column;
      } else if (column - last >= 2) {
        break;
      }
    }
    if (entryColumn != 0 && last + 1 == entryColumn) continue;
    std::string utf8;
    for (int c = first; c <= last; ++c) utf8 += text.At(row, c).Utf8();
    if (OnlyBlocks(utf8)) continue;
    out.push_back(ScreenPiece{(first - 1) * kCellWidth, (row - 1) * kCellHeight, utf8,
                              (last + 1 - first) * kCellWidth});
  }
}

}  // namespace

std::vector<ScreenLine> ReadScreen(const machine::Console& console, bool leaveOutEntry) {
  const machine::TextPlane& text = console.text();
  const bool entryActive = leaveOutEntry && console.entryActive();
  std::vector<ScreenPiece> pieces;
  for (machine::GlyphText& run : console.glyphTexts().Runs(console.graphics())) {
    if (OnlyBlocks(run.utf8)) continue;
    pieces.push_back(
        ScreenPiece{run.x, run.y, std::move(run.utf8), run.width, run.foreground, run.background});
  }
  for (int row = 1; row <= machine::kTextRows; ++row) {
    const int entryColumn = entryActive && text.cursorRow() == row ? text.cursorColumn() : 0;
    ReadRow(text, row, entryColumn, pieces);
  }
  // Top to bottom into lines, then each line left to right. Pieces at one x keep the order
  // of the first sort (top first, then as read), so the second key is x, y and place.
  std::vector<std::uint64_t> keys;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    keys.push_back(machine::PlaceKey(pieces[i].y, pieces[i].x, i));
  machine::SortKeys(keys);
  std::vector<ScreenLine> lines;
  std::vector<std::uint64_t> line;
  int lineTop = 0;
  const auto endLine = [&] {
    machine::SortKeys(line);
    ScreenLine& out = lines.emplace_back();
    for (const std::uint64_t key : line) out.push_back(std::move(pieces[machine::KeyPlace(key)]));
    line.clear();
  };
  for (const std::uint64_t key : keys) {
    const std::size_t i = machine::KeyPlace(key);
    if (!line.empty() && pieces[i].y - lineTop > kSameLineDrop) endLine();
    if (line.empty()) lineTop = pieces[i].y;
    line.push_back(machine::PlaceKey(pieces[i].x, pieces[i].y, i));
  }
  if (!line.empty()) endLine();
  return lines;
}

std::string ScreenAsText(const std::vector<ScreenLine>& lines) {
  std::string all;
  for (const ScreenLine& line : lines) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (i != 0) all += ' ';
      all += line[i].utf8;
    }
    all += '\n';
  }
  return all;
}

std::string ScreenAsText(const machine::Console& console) {
  return ScreenAsText(ReadScreen(console));
}

}  // namespace hosts
