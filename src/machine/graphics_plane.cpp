#include "machine/graphics_plane.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace machine {

void GraphicsPlane::Line(int x1, int y1, int x2, int y2, int colour) {
  if (y1 == y2) {  // the common case: horizontal, clipped up front
    if (y1 < 0 || y1 >= kScreenHeight) return;
    const int from = std::max(std::min(x1, x2), 0),
              to = std::min(std::max(x1, x2), kScreenWidth - 1);
    for (int x = from; x <= to; ++x) Set(x, y1, colour);
    return;
  }
  // Bresenham, both ends included.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (int x = x1, y = y1;;) {
    Set(x, y, colour);
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void GraphicsPlane::Box(int x1, int y1, int x2, int y2, int colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x1, y2, x2, y2, colour);
  Line(x1, y1, x1, y2, colour);
  Line(x2, y1, x2, y2, colour);
}

void GraphicsPlane::FillBox(int x1, int y1, int x2, int y2, int colour) {
  const int left = std::max(std::min(x1, x2), 0),
            right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0),
            bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) Set(x, y, colour);
}

long GraphicsPlane::FloodFill(int x, int y, int paint, int border) {
  border &= 15;
  if (!OnScreen(x, y) || At(x, y) == border) return 0;
  // Four-connected span fill over every pixel that is not the border colour; a visited map
  // lets it run through pixels that already hold the paint colour and always terminate.
  std::vector<bool> seen(kScreenWidth * kScreenHeight, false);
  std::vector<std::pair<int, int>> stack{{x, y}};
  long painted = 0;
  auto open = [&](int px, int py) {
    return OnScreen(px, py) && !seen[py * kScreenWidth + px] && At(px, py) != border;
  };
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (open(left - 1, sy)) --left;
    while (open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      seen[sy * kScreenWidth + px] = true;
      Set(px, sy, paint);
      ++painted;
    }
    for (int ny : {sy - 1, sy + 1}) {
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool o = open(px, ny);
        if (o && !inRun) stack.emplace_back(px, ny);
        inRun = o;
      }
    }
  }
  return painted;
}

}  // namespace machine
