// Where the 640 x 400 picture sits in the window: the largest whole multiple that fits,
// centred on black, and the way back from window coordinates to picture pixels. Pure
// arithmetic, in drawable (device) pixels unless said otherwise.
#pragma once

namespace hosts {

struct Viewport {
  int x = 0;  // left edge of the scaled picture; negative when the window is too small
  int y = 0;  // top edge
  int scale = 1;
};

// The largest whole multiple of 640 x 400 within width x height; at least 1.
int FittingScale(int width, int height);

// The picture at FittingScale, centred in a drawable of width x height.
Viewport CentredViewport(int width, int height);

// The window's first size multiple: `requested` when above 0, else 2, or less when 2 does
// not fit the usable desktop area (in the same units as the window size).
int InitialScale(int requested, int usableWidth, int usableHeight);

struct PicturePoint {
  int x = 0;
  int y = 0;
};

// A position in drawable pixels as a picture pixel, clamped to 0-639 and 0-399.
PicturePoint ToPicture(const Viewport& viewport, double drawableX, double drawableY);

}  // namespace hosts
