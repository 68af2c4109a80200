#include "hosts/common/overlays.h"

#include <cstdint>

#include "machine/text_plane.h"

namespace hosts {

using machine::kScreenHeight;
using machine::kScreenWidth;

void DrawPointer(machine::Picture& picture, int x, int y) {
  // A 12 x 19 arrow: '#' black outline, '.' white body.
  static constexpr const char* kArrow[] = {
      "#",         "##",        "#.#",        "#..#",        "#...#",        "#....#",   "#.....#",
      "#......#",  "#.......#", "#........#", "#.........#", "#......#####", "#...#..#", "#..##..#",
      "#.#  #..#", "##   #..#", "#     #..#", "      #..#",  "       ##",
  };
  int row = 0;
  for (const char* line : kArrow) {
    for (int col = 0; line[col] != '\0'; ++col) {
      const int px = x + col, py = y + row;
      if (px < 0 || py < 0 || px >= kScreenWidth || py >= kScreenHeight) continue;
      if (line[col] == '#') picture[py * kScreenWidth + px] = 0;
      if (line[col] == '.') picture[py * kScreenWidth + px] = 7;
    }
    ++row;
  }
}

void DrawTextCursor(machine::Picture& picture, int row, int column, int colour) {
  if (row < 1 || row > machine::kTextRows || column < 1 || column > machine::kTextColumns) return;
  const int x0 = (column - 1) * 8, y0 = (row - 1) * 16;
  for (int y = y0 + 14; y < y0 + 16; ++y)
    for (int x = x0; x < x0 + 8; ++x)
      picture[y * kScreenWidth + x] = static_cast<std::uint8_t>(colour & 7);
}

}  // namespace hosts
