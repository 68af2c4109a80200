// The packed form of the glyph tables, for builds where size counts (the web page): streams
// of binary decisions through an adaptive range coder. One holds the glyph count, the index
// and the glyphs; the code page 932 readings are a stream of their own, so that a build whose
// host already knows them (a browser's Shift_JIS decoder) can leave them out. Glyph pixels are
// predicted from their neighbours above and to the left and from their place in the cell; the
// index and the readings from the decision before. A glyph that first appears at a resident
// code (glyph_data.h) has no pixels in the stream: the unpacking copies it from the resident
// glyphs. tools/make_glyph_table writes the streams with the same models (PackingModel,
// ReadingModel), glyph_unpack.cpp reads them; they must change together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace machine::glyph_packing {

// One adaptive estimate of the chance of a 1: it learns fast at first, then more steadily.
struct Estimate {
  // The chance in the high 12 bits, out of 4096; how many bits it has learnt in the low 4.
  std::uint16_t state = 2048 << 4;

  static constexpr int kSteadyAfter = 15;
  std::uint32_t Chance() const {
    const std::uint32_t one = static_cast<std::uint32_t>(state >> 4) << 4;
    return one < 32 ? 32 : (one > 65503 ? 65503 : one);
  }
  // Moves the chance (target - chance) / (seen + 2) towards the bit, the quotient cut towards
  // zero. The division is a multiplication by a reciprocal, exact for every chance and count,
  // and without branches on the bit: this runs once a pixel.
  void Learn(int bit) {
    const unsigned one = state >> 4, seen = state & 15u;
    const unsigned distance = bit ? 4095 - one : one;
    const unsigned step = (distance * kReciprocal[seen]) >> 20;
    const unsigned next = bit ? one + step : one - step;
    state = static_cast<std::uint16_t>(next << 4 | (seen + (seen < kSteadyAfter ? 1u : 0u)));
  }

 private:
  // 2^20 / (seen + 2), rounded up.
  static constexpr std::uint32_t kReciprocal[16] = {524288, 349526, 262144, 209716, 174763, 149797,
                                                    131072, 116509, 104858, 95326,  87382,  80660,
                                                    74899,  69906,  65536,  61681};
};

// Where each decision's estimate lives.
class PackingModel {
 public:
  static constexpr int kPixelTableBits = 19;

  PackingModel() : pixels_(std::size_t{1} << kPixelTableBits) {}

  // Pixel x of row y, from the bits of the two rows above (bit 15 the leftmost pixel) and
  // those of this row left of x.
  Estimate& Pixel(unsigned above2, unsigned above, unsigned row, int x, int y) {
    // Rows moved up 8 bits, so that windows reaching off the cell read zeros.
    const unsigned left = ((row << 8) >> (24 - x)) & 0xF;     // x-4 .. x-1
    const unsigned up = ((above << 8) >> (20 - x)) & 0x7F;    // x-3 .. x+3
    const unsigned up2 = ((above2 << 8) >> (21 - x)) & 0x1F;  // x-2 .. x+2
    const unsigned near = left << 12 | up << 5 | up2;
    // The two outermost rows and columns on each side differ from the middle of the cell.
    const auto band = [](int v) { return v < 2 ? v : v < 14 ? 2 : v - 11; };
    const unsigned place = static_cast<unsigned>(5 * band(y) + band(x));
    const std::uint32_t key = (near * 25 + place) * 2654435761u;
    return pixels_[key >> (32 - kPixelTableBits)];
  }
  Estimate& HalfWidth() { return halfWidth_; }
  // The kind of a JIS code's glyph (0 blank, 1 the next new glyph, 2 an earlier one): two
  // decisions, each after the kind of the code before.
  Estimate& KindNew(int previousKind) { return kindNew_[previousKind]; }
  Estimate& KindBlank(int previousKind) { return kindBlank_[previousKind]; }

 private:
  std::vector<Estimate> pixels_;
  Estimate halfWidth_;
  Estimate kindNew_[3], kindBlank_[3];
};

// Where each decision of the readings' stream lives. The code page 932 reading of a JIS code:
// none, the one after the last reading, or a new value in two bytes, each through a tree of
// decisions.
class ReadingModel {
 public:
  Estimate& NoReading(bool previousNone) { return noReading_[previousNone]; }
  Estimate& NextReading(bool previousNext) { return nextReading_[previousNext]; }
  Estimate& ReadingByte(int which, unsigned node) { return readingBytes_[which][node]; }

 private:
  Estimate noReading_[2], nextReading_[2];
  Estimate readingBytes_[2][256];
};

// The tables as glyph_data.h describes them, unpacked.
struct GlyphTables {
  std::vector<std::uint16_t> glyphIndex;    // kJisCodes
  std::vector<std::uint16_t> glyphRows;     // kGlyphHeight per glyph
  std::vector<std::uint8_t> glyphWidth;     // per glyph
  std::vector<std::uint16_t> jisToUnicode;  // kJisCodes
  std::vector<std::uint32_t> unicodeToJis;  // (unicode << 16 | jis), ascending
};

// Reads the packed glyphs' stream and takes the readings as given: kJisCodes of them, in the
// index's order, 0 where a code reads as nothing (from UnpackReadings, or from the host). The
// reverse map is made here: for each reading the lowest JIS code. Throws std::runtime_error
// for a damaged stream or readings of another length.
GlyphTables Unpack(const std::uint8_t* packed, std::size_t size,
                   std::vector<std::uint16_t> jisToUnicode);
// Reads the packed readings' stream: kJisCodes readings. Throws std::runtime_error when damaged.
std::vector<std::uint16_t> UnpackReadings(const std::uint8_t* packed, std::size_t size);

}  // namespace machine::glyph_packing
