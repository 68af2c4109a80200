// Reals become integers by rounding to the nearest integer, halves to the even neighbour.
#pragma once

#include <cmath>

namespace draw {

// Relies on the default floating-point rounding mode (to nearest, ties to even).
inline int RoundHalfEven(float value) { return static_cast<int>(std::lrint(value)); }

}  // namespace draw
