#include "hosts/common/layout.h"

#include <algorithm>
#include <cmath>

#include "machine/picture.h"

namespace hosts {

namespace {

using machine::kScreenHeight;
using machine::kScreenWidth;

// Halving a negative spare keeps a too-small window showing the picture's centre.
int Half(int spare) { return spare >= 0 ? spare / 2 : -((-spare + 1) / 2); }

// The smallest whole multiple whose picture covers width x height.
int CoveringScale(int width, int height) {
  const auto up = [](int size, int unit) { return (size + unit - 1) / unit; };
  return std::max({1, up(width, kScreenWidth), up(height, kScreenHeight)});
}

}  // namespace

int Viewport::drawnWidth() const { return width > 0 ? width : kScreenWidth * scale; }
int Viewport::drawnHeight() const { return height > 0 ? height : kScreenHeight * scale; }

int FittingScale(int width, int height) {
  return std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
}

Viewport CentredViewport(int width, int height) {
  const int scale = FittingScale(width, height);
  return {Half(width - kScreenWidth * scale), Half(height - kScreenHeight * scale), scale,
          kScreenWidth * scale, kScreenHeight * scale};
}

Viewport PictureViewport(int width, int height, bool fill) {
  if (!fill && FittingScale(width, height) >= 2) return CentredViewport(width, height);
  if (width <= kScreenWidth || height <= kScreenHeight) return CentredViewport(width, height);
  // The 16:10 area within the window, each side rounded to the nearest pixel but never past
  // the window: the picture touches two opposite edges and is off its shape by under a pixel.
  const int drawnWidth = std::min<int>(width, std::lround(height * 1.6));
  const int drawnHeight = std::min<int>(height, std::lround(width * 0.625));
  return {Half(width - drawnWidth), Half(height - drawnHeight),
          CoveringScale(drawnWidth, drawnHeight), drawnWidth, drawnHeight};
}

int InitialScale(int requested, int usableWidth, int usableHeight) {
  const int fitting = FittingScale(usableWidth, usableHeight);
  if (requested > 0) return std::min(requested, fitting);
  return std::min(2, fitting);
}

WindowSize FitWindowSize(int usableWidth, int usableHeight) {
  // 16:10 in steps of 8 x 5 pixels keeps the shape exact.
  const int steps = std::max(kScreenHeight / 5, std::min(usableWidth / 8, usableHeight / 5));
  return {steps * 8, steps * 5};
}

PicturePoint ToPicture(const Viewport& viewport, double drawableX, double drawableY) {
  const auto axis = [](double position, int origin, int drawn, int size) {
    const double pixel = std::floor((position - origin) * size / drawn);
    return static_cast<int>(std::clamp(pixel, 0.0, static_cast<double>(size - 1)));
  };
  return {axis(drawableX, viewport.x, viewport.drawnWidth(), kScreenWidth),
          axis(drawableY, viewport.y, viewport.drawnHeight(), kScreenHeight)};
}

}  // namespace hosts
