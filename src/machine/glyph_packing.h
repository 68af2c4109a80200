// The packed form of the glyph tables, for builds where size counts (the web page): streams
// of binary decisions through an adaptive range coder. One holds the glyph count, the index
// and the glyphs; the code page 932 readings are a stream of their own, so that a build whose
// host already knows them (a browser's Shift_JIS decoder) can leave them out. Glyph pixels are
// predicted from their neighbours above and to the left, their place in the cell and the
// likest of the glyphs shortly before (glyph_pixel_model.h); the index and the readings from
// the decision before. A glyph that first appears at a resident code (glyph_data.h) has no pixels
// in the stream: the unpacking copies it from the resident glyphs. tools/make_glyph_table writes
// the streams with the same models (PackingModel, ReadingModel), glyph_unpack.cpp reads them; they
// must change together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/glyph_estimate.h"
#include "machine/glyph_pixel_model.h"

namespace machine::glyph_packing {

// Where each decision's estimate lives.
class PackingModel {
 public:
  // The glyph pixels (glyph_pixel_model.h).
  PixelModel& Pixels() { return pixels_; }
  Estimate& HalfWidth() { return halfWidth_; }
  // The kind of a JIS code's glyph (0 blank, 1 the next new glyph, 2 an earlier one): two
  // decisions, each after the kind of the code before.
  Estimate& KindNew(int previousKind) { return kindNew_[previousKind]; }
  Estimate& KindBlank(int previousKind) { return kindBlank_[previousKind]; }

 private:
  PixelModel pixels_;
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
