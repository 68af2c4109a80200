// The chance of each glyph pixel in the packed glyph stream (glyph_packing.h). Three adaptive
// estimates look at the pixel's neighbourhood at three sizes: the near neighbours, a wider
// window over three rows, and a small window that learns quickly. A fourth looks at a glyph
// met earlier: of the last few glyphs of the same width, the one whose rows so far are nearest
// to this glyph's (the kanji are ordered by radical, so near glyphs often share strokes), at
// the pixels around the same place. A mixer adds their opinions in the logistic domain, with
// weights that learn which estimate to trust, chosen by the pixels around and by that glyph's
// pixel at the same place. Integer arithmetic only:
// the generator (native) and the page (WebAssembly) must reach the same chance for every
// pixel, or the stream cannot be read.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/glyph_estimate.h"

namespace machine::glyph_packing {

namespace logistic {

// Chances out of 4096 against their stretched values, ln(p / (1 - p)) times 256, which lie
// within -2047..2047. Squash reads between 33 points of the curve.
constexpr int Squash(int stretched) {
  constexpr int kCurve[33] = {1,    2,    3,    6,    10,   16,   27,   45,   73,   120,  194,
                              310,  488,  747,  1101, 1546, 2047, 2549, 2994, 3348, 3607, 3785,
                              3901, 3975, 4024, 4050, 4068, 4079, 4085, 4089, 4092, 4093, 4094};
  if (stretched > 2047) return 4095;
  if (stretched < -2047) return 1;
  const int along = stretched & 127, point = (stretched >> 7) + 16;
  return (kCurve[point] * (128 - along) + kCurve[point + 1] * along + 64) >> 7;
}

// The inverse of Squash, for each chance the lowest stretched value that squashes to it or
// above, and Squash of every stretched value from -2047, kept within 2 .. 4093 so that the
// range coder can take it as it is (PixelModel::Coded). Made when a model is made: as data in
// the program they would cost more in the download than the code that makes them.
struct Tables {
  std::vector<std::int16_t> stretch = std::vector<std::int16_t>(4096);
  std::vector<std::int16_t> squash = std::vector<std::int16_t>(4095);

  Tables() {
    int next = 0;
    for (std::size_t i = 0; i < squash.size(); ++i) {
      const int s = static_cast<int>(i) - 2047;
      const int chance = Squash(s);
      squash[i] = static_cast<std::int16_t>(chance < 2 ? 2 : chance > 4093 ? 4093 : chance);
      for (; next <= chance; ++next)
        stretch[static_cast<std::size_t>(next)] = static_cast<std::int16_t>(s);
    }
    for (; next < 4096; ++next) stretch[static_cast<std::size_t>(next)] = 2047;
  }
};

}  // namespace logistic

// The estimates live in pairs, side by side, for the two values of the pixel to the left. A
// pair's place does not depend on that pixel, so it can be fetched while the pixel to the left
// is still being decided.
class PixelModel {
 public:
  static constexpr int kInputs = 5;  // four estimates and a constant

  PixelModel()
      : near_(std::size_t{2} << kNearBits),
        wide_(std::size_t{2} << kWideBits),
        small_(std::size_t{2} * kSmallContexts * kPlaces),
        match_pairs_(std::size_t{2} << kMatchBits),
        weights_(std::size_t{kWeightSets} * kInputs) {
    for (std::size_t i = 0; i < weights_.size(); ++i)
      weights_[i] = i % kInputs == kInputs - 1 ? 0 : kFirstWeight;
  }

  // Begins a glyph of `width`. `table` holds the `count` glyphs before it in the table (16 rows
  // each) and `widths` their widths: the last kCandidates of them of this width are its
  // candidates, the nearest first.
  void StartGlyph(int width, const std::uint16_t* table, const std::uint8_t* widths,
                  unsigned count) {
    candidates_ = 0;
    for (unsigned g = count; g-- > 0 && candidates_ < kCandidates;) {
      if (widths[g] != width) continue;
      candidate_[candidates_] = table + std::size_t{g} * kRows;
      distance_[candidates_++] = 0;
    }
    match_ = candidates_ > 0 ? candidate_[0] : nullptr;
  }

  // Begins row y, `above` the glyph's row y - 1: the candidate that differs from its rows so far
  // in the fewest pixels is the match (the nearest in the table when several do), and its rows
  // y - 1 .. y + 1 lie beside this one.
  void StartRow(int y, unsigned above) {
    if (y > 0 && candidates_ > 0) {
      unsigned best = 0;
      for (unsigned k = 0; k < candidates_; ++k) {
        distance_[k] += static_cast<unsigned>(std::popcount(candidate_[k][y - 1] ^ above));
        if (distance_[k] < distance_[best]) best = k;
      }
      match_ = candidate_[best];
    }
    match_row_ = match_ != nullptr ? match_[y] : 0u;
    match_above_ = match_ != nullptr && y > 0 ? match_[y - 1] : 0u;
    match_below_ = match_ != nullptr && y + 1 < kRows ? match_[y + 1] : 0u;
    rowPlace_ = 5 * kBand[y];
  }

  // Where a pixel's estimates and weights are: what the model knows of pixel x of row y
  // before the pixel to its left is decided.
  struct Place {
    Estimate* pairs[kInputs - 1];
    unsigned weightSet;  // but for the pixel to the left
  };

  // The place of pixel x of the row StartRow began, from the three rows above (bit 15 the
  // leftmost pixel) and the pixels of this row left of x - 1 (`older`).
  Place Find(unsigned above3, unsigned above2, unsigned above, unsigned older, int x) {
    // Each row moved so that bit k is pixel x + 5 - k (moved up 8 bits first, so that windows
    // reaching off the cell read zeros): one shift by x a row, the windows fixed shifts.
    const auto at = [x](unsigned bits) { return (bits << 8) >> (18 - x); };
    // The bits of pixels x - 1 + from onwards, leftwards.
    const auto window = [](unsigned moved, int from, unsigned mask) {
      return (moved >> (6 - from)) & mask;
    };
    const unsigned rowAbove3 = at(above3), rowAbove2 = at(above2), rowAbove = at(above);
    const unsigned rowOlder = at(older);
    const unsigned left = window(rowOlder, -1, 0x7);  // x-4 .. x-2
    const unsigned up = window(rowAbove, 4, 0x7F);    // x-3 .. x+3
    const unsigned up2 = window(rowAbove2, 3, 0x1F);  // x-2 .. x+2
    const unsigned place = rowPlace_ + kBand[x];

    const unsigned near = left << 12 | up << 5 | up2;
    const unsigned wide = left << 21 | window(rowAbove, 6, 0x1FF) << 12 |
                          window(rowAbove2, 5, 0x7F) << 5 | window(rowAbove3, 3, 0x1F);
    // The match at this place: 0 when there is none, else 1 + its pixel.
    const unsigned matchHere = match_ != nullptr ? 1 + window(at(match_row_), 1, 1) : 0;
    const unsigned small = (left & 1) << 8 | (up >> 1 & 31) << 3 | (up2 >> 1 & 7);

    Place p;
    p.pairs[0] = &near_[Pair(near * kPlaces + place, kNearBits)];
    p.pairs[1] = &wide_[Pair(wide * kPlaces + place, kWideBits)];
    p.pairs[2] = &small_[std::size_t{small * kPlaces + place} * 2];
    // The match's pixels x - 1 .. x + 1 in rows y - 1 .. y + 1, with pixels x - 1 .. x + 1
    // above, x - 3 and x - 2 to the left and x two above.
    const unsigned matched = window(at(match_row_), 2, 7) << 12 |
                             window(at(match_above_), 2, 7) << 9 |
                             window(at(match_below_), 2, 7) << 6;
    const unsigned match = match_ == nullptr ? 0u
                                             : 1u << 15 | matched | (up >> 2 & 7) << 3 |
                                                   (left & 3) << 1 | (up2 >> 2 & 1);
    p.pairs[3] = &match_pairs_[std::size_t{match} * 2];
    // The weights by the match at this place and the pixels around.
    // (pixels x - 1 .. x + 1 above and two above, and x - 2 to the left).
    p.weightSet = matchHere << 8 | (up >> 2 & 7) << 4 | (up2 >> 1 & 7) << 1 | (left & 1);
#if defined(__EMSCRIPTEN__)
    // WebAssembly has no prefetch: a load that nothing waits for starts the fetch as well.
    for (int i = 0; i < 2; ++i) {
      const std::uint16_t warm = p.pairs[i]->state;
      __asm__ volatile("" : : "r"(warm));
    }
#elif defined(__GNUC__)
    for (int i = 0; i < 2; ++i) __builtin_prefetch(p.pairs[i]);
#endif
    return p;
  }

  // A pixel's estimates and weights, and the chance out of 4096 that it is set that they give.
  // A value, so that it stays in registers while the pixel is decided.
  struct Mixing {
    Estimate* inputs[kInputs - 1];
    int stretched[kInputs];
    std::int32_t* weights;
    int chance;
  };

  // The pixel at `where`, `last` the pixel to its left (0 at the start of a row). Learn must
  // follow with the pixel.
  Mixing Mix(const Place& where, unsigned last) {
    Mixing m;
    for (int i = 0; i < kInputs - 1; ++i) {
      m.inputs[i] = where.pairs[i] + last;
      m.stretched[i] = logistic_.stretch[m.inputs[i]->Twelve()];
    }
    m.stretched[kInputs - 1] = kBias;

    m.weights = &weights_[std::size_t{where.weightSet | last << 7} * kInputs];
    std::int64_t sum = 0;
    for (int i = 0; i < kInputs; ++i) sum += std::int64_t{m.weights[i]} * m.stretched[i];
    const std::int64_t clipped = sum < -kStretchLimit  ? -kStretchLimit
                                 : sum > kStretchLimit ? kStretchLimit
                                                       : sum;
    m.chance = logistic_.squash[static_cast<std::size_t>((clipped >> 16) + 2047)];
    return m;
  }

  // A chance of Mix as the range coder takes it: out of 65536, within 32 .. 65488.
  static std::uint32_t Coded(int chance) { return static_cast<std::uint32_t>(chance) << 4; }

  // Moves the estimates towards the pixel, and the weights towards those that foresaw it.
  static void Learn(const Mixing& m, int bit) {
    const int error = ((bit << 12) - m.chance) * kMixerRate;
    // In unsigned arithmetic, which wraps: a damaged stream may drive a weight anywhere.
    for (int i = 0; i < kInputs; ++i) {
      const auto step = static_cast<std::uint32_t>((m.stretched[i] * error) >> 14);
      m.weights[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(m.weights[i]) + step);
    }
    for (int i = 0; i < kInputs - 1; ++i) m.inputs[i]->Learn(bit);
  }

 private:
  static constexpr int kRows = 16;
  static constexpr unsigned kCandidates = 16;
  static constexpr int kNearBits = 17, kWideBits = 18, kMatchBits = 16;  // pairs
  static constexpr unsigned kPlaces = 25, kSmallContexts = 512;
  static constexpr unsigned kWeightSets = 3 << 8;
  static constexpr int kFirstWeight = 24000;  // about three eighths of one
  static constexpr int kBias = 256, kMixerRate = 4;
  // The place in the cell of a row or column: the two outermost on each side apart, the
  // middle ones alike.
  static constexpr unsigned kBand[16] = {0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 4};
  static constexpr std::int64_t kStretchLimit = std::int64_t{2047} << 16;

  // The first of a pair of estimates.
  static std::size_t Pair(std::uint32_t key, int bits) {
    return std::size_t{(key * 2654435761u) >> (32 - bits)} * 2;
  }

  logistic::Tables logistic_;
  std::vector<Estimate> near_, wide_, small_, match_pairs_;
  std::vector<std::int32_t> weights_;
  const std::uint16_t* candidate_[kCandidates] = {};
  unsigned distance_[kCandidates] = {};  // pixels unlike this glyph's rows so far
  unsigned candidates_ = 0;
  const std::uint16_t* match_ = nullptr;
  unsigned match_row_ = 0, match_above_ = 0, match_below_ = 0;
  unsigned rowPlace_ = 0;  // the row's part of the place in the cell
};

}  // namespace machine::glyph_packing
