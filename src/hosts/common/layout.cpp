#include "hosts/common/layout.h"

#include <algorithm>
#include <cmath>

#include "machine/picture.h"

namespace hosts {

int FittingScale(int width, int height) {
  return std::max(1, std::min(width / machine::kScreenWidth, height / machine::kScreenHeight));
}

Viewport CentredViewport(int width, int height) {
  const int scale = FittingScale(width, height);
  // Halving a negative spare keeps a too-small window showing the picture's centre.
  const auto half = [](int spare) { return spare >= 0 ? spare / 2 : -((-spare + 1) / 2); };
  return {half(width - machine::kScreenWidth * scale), half(height - machine::kScreenHeight * scale), scale};
}

int InitialScale(int requested, int usableWidth, int usableHeight) {
  if (requested > 0) return requested;
  return std::min(2, FittingScale(usableWidth, usableHeight));
}

PicturePoint ToPicture(const Viewport& viewport, double drawableX, double drawableY) {
  const auto axis = [&](double position, int origin, int size) {
    const double pixel = std::floor((position - origin) / viewport.scale);
    return static_cast<int>(std::clamp(pixel, 0.0, static_cast<double>(size - 1)));
  };
  return {axis(drawableX, viewport.x, machine::kScreenWidth), axis(drawableY, viewport.y, machine::kScreenHeight)};
}

}  // namespace hosts
