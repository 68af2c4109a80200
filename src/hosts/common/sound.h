// The beeper's loudness on the paced front ends (window and browser), 0-100.
#pragma once

namespace hosts {

inline constexpr int kDefaultVolume = 30;

}  // namespace hosts
