// The window's icon, drawn at build time by tools/make_icon from the flask design.
#pragma once

#include <cstdint>

namespace icon {

inline constexpr int kWindowIconSize = 64;

// kWindowIconSize x kWindowIconSize pixels, rows top to bottom, 4 bytes a pixel in the order
// red, green, blue, alpha: SDL_PIXELFORMAT_RGBA32 on every byte order.
extern const std::uint8_t kWindowIconRgba[kWindowIconSize * kWindowIconSize * 4];

}  // namespace icon
