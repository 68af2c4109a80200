#include "machine/picture.h"

namespace machine {

const std::array<Rgb, 16>& Palette() {
  // Full intensity for 1-7, 7/15 for grey, 10/15 for the dim shades 9-15.
  static constexpr std::uint8_t kFull = 255, kGrey = 119, kDim = 170;
  static const std::array<Rgb, 16> palette = [] {
    std::array<Rgb, 16> p{};
    const Rgb bright[8] = {{0, 0, 0},         {0, 0, kFull},        {0, kFull, 0},
                           {0, kFull, kFull}, {kFull, 0, 0},        {kFull, 0, kFull},
                           {kFull, kFull, 0}, {kFull, kFull, kFull}};
    for (int i = 0; i < 8; ++i) p[i] = bright[i];
    p[8] = Rgb{kGrey, kGrey, kGrey};
    for (int i = 1; i < 8; ++i) {
      const Rgb& b = bright[i];
      p[8 + i] =
          Rgb{static_cast<std::uint8_t>(b.r ? kDim : 0), static_cast<std::uint8_t>(b.g ? kDim : 0),
              static_cast<std::uint8_t>(b.b ? kDim : 0)};
    }
    return p;
  }();
  return palette;
}

std::uint32_t PaletteXrgb(int colour) {
  const Rgb& c = Palette()[colour & 15];
  return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

}  // namespace machine
