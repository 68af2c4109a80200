// The 640 x 400 graphics plane: one colour number 0-15 per pixel, a copyable value.
// Integer pixel coordinates here; the machine rounds fractional ones before calling.
#pragma once

#include <array>
#include <cstdint>

#include "machine/picture.h"

namespace machine {

class GraphicsPlane {
 public:
  GraphicsPlane() { pixels_.fill(0); }

  bool operator==(const GraphicsPlane&) const = default;

  static bool OnScreen(int x, int y) {
    return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
  }
  // Colour number at (x, y); 0 off screen.
  int At(int x, int y) const { return OnScreen(x, y) ? pixels_[y * kScreenWidth + x] : 0; }
  // Colours are stored modulo 16; off-screen pixels are ignored.
  void Set(int x, int y, int colour) {
    if (OnScreen(x, y)) pixels_[y * kScreenWidth + x] = static_cast<std::uint8_t>(colour & 15);
  }
  void Clear(int colour) { pixels_.fill(static_cast<std::uint8_t>(colour & 15)); }

  void Line(int x1, int y1, int x2, int y2, int colour);
  void Box(int x1, int y1, int x2, int y2, int colour);
  void FillBox(int x1, int y1, int x2, int y2, int colour);
  // Paints the four-connected region of pixels not of `border` around the seed; a seed off
  // screen or on the border paints nothing. Returns the size of the region: every pixel of
  // it counts once, one that already held the paint colour included.
  long FloodFill(int x, int y, int paint, int border);

  const Picture& pixels() const { return pixels_; }

 private:
  Picture pixels_;
};

}  // namespace machine
