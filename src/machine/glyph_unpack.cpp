// Reads the packed glyph tables (glyph_packing.h); the order of the stream is the one
// tools/make_glyph_table writes.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "machine/glyph_data.h"
#include "machine/glyph_packing.h"
#include "machine/glyph_resident.h"
#include "machine/key_sort.h"

namespace machine::glyph_packing {
namespace {

// The range decoder of the stream: 32-bit range, bytes in from the top.
class Decoder {
 public:
  Decoder(const std::uint8_t* in, std::size_t size) : in_(in), end_(in + size) {
    for (int i = 0; i < 5; ++i) code_ = code_ << 8 | Next();
  }

  // Inlined in the pixel loop, where nearly all decisions are; called elsewhere.
  [[gnu::noinline]] int DecideOnce(Estimate& e) {
    const int bit = DecideAt(e.Chance());
    e.Learn(bit);
    return bit;
  }
  // A decision at a chance out of 65536 (within 32 .. 65503).
  int DecideAt(std::uint32_t chance) {
    // Without branches on the bit, which the pixels make hard to foresee.
    const std::uint32_t bound = (range_ >> 16) * chance;
    // The borrow of code - bound is the bit, in arithmetic that compilers keep free of jumps.
    const auto one = static_cast<std::uint32_t>((std::uint64_t{code_} - bound) >> 63);
    const std::uint32_t zero = one - 1u;  // all ones when the bit is 0
    code_ -= bound & zero;
    range_ = (bound & ~zero) | ((range_ - bound) & zero);
    const int bit = static_cast<int>(one);
    while (range_ < (1u << 24)) {
      range_ <<= 8;
      code_ = code_ << 8 | Next();
    }
    return bit;
  }
  // `count` bits at even chances, highest first.
  unsigned Plain(int count) {
    unsigned value = 0;
    for (int i = 0; i < count; ++i) {
      Estimate even;
      value = value << 1 | static_cast<unsigned>(DecideOnce(even));
    }
    return value;
  }
  // A byte through a tree of 255 estimates, highest bit first.
  unsigned Byte(Estimate* tree) {
    unsigned node = 1;
    while (node < 256) node = node << 1 | static_cast<unsigned>(DecideOnce(tree[node]));
    return node & 0xFF;
  }
  bool overran() const { return overran_; }

 private:
  std::uint8_t Next() {
    if (in_ == end_) {
      overran_ = true;
      return 0;
    }
    return *in_++;
  }

  const std::uint8_t* in_;
  const std::uint8_t* end_;
  std::uint32_t range_ = 0xFFFFFFFFu;
  std::uint32_t code_ = 0;
  bool overran_ = false;
};

// One glyph's rows. A function of its own, called once a glyph (through a pointer, see Unpack):
// a browser that starts the program on quickly compiled code puts its optimised code in at the
// next call, which a loop over all the glyphs in one call would never make.
void UnpackGlyph(Decoder& stream, PixelModel& model, int width, std::uint16_t* rows) noexcept {
  // A copy that the model's stores cannot reach, so that the coder's state stays in registers.
  Decoder in = stream;
  unsigned above3 = 0, above2 = 0, above = 0;
  for (int y = 0; y < glyph_data::kGlyphHeight; ++y) {
    // The row but its last pixel, and that pixel: kept apart so that the next pixel's
    // estimates can be found before the last one is known (PixelModel).
    unsigned older = 0, last = 0;
    model.StartRow(y, above);
    PixelModel::Place here = model.Find(above3, above2, above, older, 0);
    for (int x = 0; x < width; ++x) {
      const unsigned olderNext = older | last << (16 - x);  // at x = 0 there is no pixel x - 1
      // The next pixel's place, found before this pixel is decided.
      const PixelModel::Place next =
          x + 1 < width ? model.Find(above3, above2, above, olderNext, x + 1) : here;
      const PixelModel::Mixing mixing = model.Mix(here, last);
      const int bit = in.DecideAt(PixelModel::Coded(mixing.chance));
      PixelModel::Learn(mixing, bit);
      older = olderNext;
      last = static_cast<unsigned>(bit);
      here = next;
    }
    const unsigned row = older | last << (16 - width);
    rows[y] = static_cast<std::uint16_t>(row);
    above3 = above2;
    above2 = above;
    above = row;
  }
  stream = in;
}

}  // namespace

GlyphTables Unpack(const std::uint8_t* packed, std::size_t size,
                   std::vector<std::uint16_t> jisToUnicode) {
  Decoder in(packed, size);
  PackingModel model;
  GlyphTables t;

  // The WebAssembly optimiser that runs after linking puts a function with one caller into
  // that caller whatever the compiler was told, and the browser would then run the whole
  // unpacking on its quick first code. A pointer read from memory it cannot see through.
  // noexcept: a call that cannot throw needs no exception trampoline in the page.
  using GlyphUnpacker = void (*)(Decoder&, PixelModel&, int, std::uint16_t*) noexcept;
  static GlyphUnpacker volatile unpackGlyph = UnpackGlyph;

  const unsigned glyphs = in.Plain(16);
  std::vector<int> firstCode(glyphs, -1);  // the JIS code (flat) where each glyph first appears
  t.glyphIndex.assign(glyph_data::kJisCodes, 0);
  unsigned nextNew = 1;  // glyph 0, the blank cell, comes first
  int kind = 0;
  for (int code = 0; code < glyph_data::kJisCodes; ++code) {
    const int previous = kind;
    if (in.DecideOnce(model.KindNew(previous))) {
      kind = 1;
      if (nextNew < glyphs) firstCode[nextNew] = code;
      t.glyphIndex[code] = static_cast<std::uint16_t>(nextNew++);
    } else if (in.DecideOnce(model.KindBlank(previous))) {
      kind = 0;
    } else {
      kind = 2;
      t.glyphIndex[code] = static_cast<std::uint16_t>(in.Plain(16));
    }
  }

  if (nextNew != glyphs) throw std::runtime_error("the packed glyph tables are damaged");

  // The glyphs, but those that first appear at a resident code: they are taken from there.
  t.glyphRows.assign(static_cast<std::size_t>(glyphs) * glyph_data::kGlyphHeight, 0);
  t.glyphWidth.assign(glyphs, 16);
  const std::vector<std::uint16_t>& residentCodes = glyph_resident::TheLists().codes;
  const std::uint16_t* const residentFirst = residentCodes.data();
  const std::uint16_t* const residentLast = residentFirst + residentCodes.size();
  for (unsigned g = 0; g < glyphs; ++g) {
    std::uint16_t* const rows = &t.glyphRows[std::size_t{g} * glyph_data::kGlyphHeight];
    const std::uint16_t* resident = residentLast;
    if (firstCode[g] >= 0) {
      const auto jis =
          static_cast<std::uint16_t>((0x21 + firstCode[g] / 94) << 8 | (0x21 + firstCode[g] % 94));
      resident = std::lower_bound(residentFirst, residentLast, jis);
      if (resident != residentLast && *resident != jis) resident = residentLast;
    }
    if (resident != residentLast) {
      const auto slot = resident - residentFirst;
      t.glyphWidth[g] = glyph_data::kResidentWidth[slot];
      std::copy_n(glyph_data::kResidentRows[slot], glyph_data::kGlyphHeight, rows);
      continue;
    }
    const int width = in.DecideOnce(model.HalfWidth()) ? 8 : 16;
    t.glyphWidth[g] = static_cast<std::uint8_t>(width);
    model.Pixels().StartGlyph(width, t.glyphRows.data(), t.glyphWidth.data(), g);
    unpackGlyph(in, model.Pixels(), width, rows);
  }

  if (in.overran() || std::any_of(t.glyphIndex.begin(), t.glyphIndex.end(),
                                  [glyphs](std::uint16_t i) { return i >= glyphs; }))
    throw std::runtime_error("the packed glyph tables are damaged");
  if (jisToUnicode.size() != static_cast<std::size_t>(glyph_data::kJisCodes))
    throw std::runtime_error("the code page 932 readings are not one for each JIS code");
  t.jisToUnicode = std::move(jisToUnicode);

  // Sorted by reading, then code: the first entry of each reading has its lowest code.
  std::vector<std::uint64_t> pairs;
  for (int code = 0; code < glyph_data::kJisCodes; ++code) {
    if (const std::uint32_t u = t.jisToUnicode[code]) {
      const unsigned jis = (0x21u + code / 94) << 8 | (0x21u + code % 94);
      pairs.push_back(u << 16 | jis);
    }
  }
  SortKeys(pairs);
  for (const std::uint64_t pair : pairs)
    if (t.unicodeToJis.empty() || t.unicodeToJis.back() >> 16 != pair >> 16)
      t.unicodeToJis.push_back(static_cast<std::uint32_t>(pair));
  return t;
}

std::vector<std::uint16_t> UnpackReadings(const std::uint8_t* packed, std::size_t size) {
  Decoder in(packed, size);
  ReadingModel model;
  std::vector<std::uint16_t> readings(glyph_data::kJisCodes, 0);
  unsigned last = 0;
  bool none = false, next = false;
  for (std::uint16_t& reading : readings) {
    if (in.DecideOnce(model.NoReading(none))) {
      none = true;
      continue;
    }
    none = false;
    if (in.DecideOnce(model.NextReading(next))) {
      next = true;
      ++last;
    } else {
      next = false;
      const unsigned high = in.Byte(&model.ReadingByte(0, 0));
      last = high << 8 | in.Byte(&model.ReadingByte(1, 0));
    }
    reading = static_cast<std::uint16_t>(last);
  }
  if (in.overran()) throw std::runtime_error("the packed code page 932 readings are damaged");
  return readings;
}

}  // namespace machine::glyph_packing
