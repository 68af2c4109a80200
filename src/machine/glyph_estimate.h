// The adaptive estimate behind every decision of the packed glyph stream (glyph_packing.h).
#pragma once

#include <cstdint>

namespace machine::glyph_packing {

// One adaptive estimate of the chance of a 1: it learns fast at first, then more steadily.
struct Estimate {
  // The chance in the high 12 bits, out of 4096; how many bits it has learnt in the low 4.
  std::uint16_t state = 2048 << 4;

  static constexpr int kSteadyAfter = 15;
  // The chance out of 4096.
  unsigned Twelve() const { return state >> 4; }
  std::uint32_t Chance() const {
    const std::uint32_t one = static_cast<std::uint32_t>(state >> 4) << 4;
    return one < 32 ? 32 : (one > 65503 ? 65503 : one);
  }
  // Moves the chance (target - chance) / (seen + 2) towards the bit, the quotient cut towards
  // zero. The division is a multiplication by a reciprocal, exact for every chance and count,
  // and without branches on the bit: this runs once a pixel.
  // (Masks, not selects: a compiler may turn a select into a jump.)
  void Learn(int bit) {
    const unsigned one = state >> 4, seen = state & 15u;
    const unsigned toOne = 0u - static_cast<unsigned>(bit);  // all ones when the bit is 1
    const unsigned distance = ((4095 - one) & toOne) | (one & ~toOne);
    const unsigned step = (distance * kReciprocal[seen]) >> 20;
    const unsigned next = one + ((step ^ ~toOne) - ~toOne);  // one + step, or one - step
    state = static_cast<std::uint16_t>(next << 4 | (seen + (seen < kSteadyAfter ? 1u : 0u)));
  }

 private:
  // 2^20 / (seen + 2), rounded up.
  static constexpr std::uint32_t kReciprocal[16] = {524288, 349526, 262144, 209716, 174763, 149797,
                                                    131072, 116509, 104858, 95326,  87382,  80660,
                                                    74899,  69906,  65536,  61681};
};

}  // namespace machine::glyph_packing
