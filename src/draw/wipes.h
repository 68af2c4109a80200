// Animated transitions that paint the whole graphics plane in one colour, step by step.
#pragma once

#include <cstdint>

#include "machine/machine.h"

namespace draw {

// A counted pass of the band wipe's pause, in modelled nanoseconds. Far below the default
// loop pace: at that pace the 21 pauses of 2001 passes alone would take two seconds, and the
// wipe has to stay well under one. With about 300 us per filled box the whole wipe takes
// about 0.38 s.
inline constexpr std::int64_t kBandWipePassNanos = 6'000;

// Clears the text window, then grows a filled box down from the top of each of 20 bands of
// 20 rows, all bands at once, in 21 steps with a pause after each.
void BandWipe(machine::Machine& m, int colour);

// Moves a grid of lines 20 pixels apart one pixel right and down per step, 41 steps, no pause;
// the text plane is left as it is.
void GridWipe(machine::Machine& m, int colour);

}  // namespace draw
