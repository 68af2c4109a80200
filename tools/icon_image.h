// The program's icon as RGBA pixels at one size: a flask design scaled by a whole multiple,
// nearest neighbour, so the icon stays pixel-sharp at every size.
#pragma once

#include <cstdint>
#include <vector>

namespace icon {

// size x size pixels, rows top to bottom, 4 bytes a pixel: red, green, blue, alpha (0 or
// 255), the colours those of the machine's palette. Sizes from 64 up take the large design,
// smaller ones the small design; the size must be a whole multiple of the design's grid
// (std::invalid_argument otherwise).
std::vector<std::uint8_t> IconRgba(int size);

}  // namespace icon
