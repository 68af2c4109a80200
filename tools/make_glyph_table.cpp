// Build-time tool: reads the Shinonome 16-dot kanji font (JIS X 0208) and its 8x16 companion
// (JIS X 0201) through FreeType and writes the C++ source of the compiled-in glyph table,
// together with the code page 932 meaning of every JIS code.
//
// Usage: make_glyph_table KANJI16.pcf.gz HALF8x16.pcf.gz OUT.cpp
//        make_glyph_table KANJI16.pcf.gz HALF8x16.pcf.gz --resident RESIDENT.cpp PACKED.cpp
//                         READINGS.cpp SOURCE...
//        make_glyph_table --readings OUT.txt
// The first writes the tables as arrays. The second writes the resident glyphs (glyph_data.h):
// those of the characters in the application's SOURCE files and every glyph a single byte can
// reach; the tables in their packed form (machine/glyph_packing.h), which leaves out the
// resident glyphs' pixels; and the code page 932 readings packed apart. The third writes the
// readings alone as text, a line a JIS code.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/glyph_data.h"
#include "machine/glyph_packing.h"

namespace {

constexpr int kCellHeight = machine::glyph_data::kGlyphHeight;
constexpr int kFirst = 0x21;
constexpr int kLast = 0x7E;
constexpr int kCells = kLast - kFirst + 1;
// Rows of the JIS space that hold the half-width glyphs instead of kanji-font glyphs.
constexpr int kAsciiRow = 0x29;
constexpr int kKanaRow = 0x2A;
constexpr int kLastKanaCell = 0x5F;  // JIS X 0201 0xDF

using Bitmap = std::array<std::uint16_t, kCellHeight>;

struct Glyph {
  int width;
  Bitmap rows;
  auto operator<=>(const Glyph&) const = default;
};

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

int Flat(int jisCode) { return ((jisCode >> 8) - kFirst) * kCells + ((jisCode & 0xFF) - kFirst); }

class FreeTypeLibrary {
 public:
  FreeTypeLibrary() {
    if (FT_Init_FreeType(&library_) != 0) Fail("cannot initialise FreeType");
  }
  ~FreeTypeLibrary() { FT_Done_FreeType(library_); }
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
  FT_Library get() const { return library_; }

 private:
  FT_Library library_ = nullptr;
};

// One bitmap font, addressed by the native code of its charset (the PCF charmap).
class BitmapFont {
 public:
  BitmapFont(FT_Library library, const std::string& path, std::string_view charset, int cellWidth)
      : path_(path), cellWidth_(cellWidth) {
    if (FT_New_Face(library, path.c_str(), 0, &face_) != 0) Fail(path + ": cannot open the font");
    const char* encoding = nullptr;
    const char* registry = nullptr;
    if (FT_Get_BDF_Charset_ID(face_, &encoding, &registry) != 0 ||
        std::string_view(registry).substr(0, charset.size()) != charset) {
      Fail(path + ": not a " + std::string(charset) + " font");
    }
    if (face_->num_charmaps < 1 || FT_Set_Charmap(face_, face_->charmaps[0]) != 0)
      Fail(path + ": no character map");
    if (face_->num_fixed_sizes < 1 ||
        FT_Set_Pixel_Sizes(face_, 0, face_->available_sizes[0].height) != 0)
      Fail(path + ": no bitmap strike");
    const int ascent = static_cast<int>(face_->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-(face_->size->metrics.descender >> 6));
    // The baseline sits ascent rows down; a font of another height is centred in the cell.
    baseline_ = ascent + (kCellHeight - (ascent + descent)) / 2;
  }
  ~BitmapFont() { FT_Done_Face(face_); }
  BitmapFont(const BitmapFont&) = delete;
  BitmapFont& operator=(const BitmapFont&) = delete;

  // The glyph of a code placed in its cell; nothing when the font lacks the code.
  std::optional<Glyph> Render(unsigned code) {
    const FT_UInt index = FT_Get_Char_Index(face_, code);
    if (index == 0) return std::nullopt;
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
      Fail(path_ + ": cannot render code " + Hex(code));
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
      Fail(path_ + ": code " + Hex(code) + " is not a one-bit bitmap");

    Glyph glyph{cellWidth_, {}};
    const int top = baseline_ - slot->bitmap_top;
    for (int r = 0; r < static_cast<int>(bitmap.rows); ++r) {
      const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
      for (int c = 0; c < static_cast<int>(bitmap.width); ++c) {
        if ((line[c >> 3] & (0x80 >> (c & 7))) == 0) continue;
        const int y = top + r;
        const int x = slot->bitmap_left + c;
        if (y < 0 || y >= kCellHeight || x < 0 || x >= cellWidth_) {
          ++clipped_;
          continue;
        }
        glyph.rows[y] |= static_cast<std::uint16_t>(0x8000u >> x);
      }
    }
    return glyph;
  }

  // Pixels that fell outside their cell so far.
  long clipped() const { return clipped_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int cellWidth_;
  int baseline_ = 0;
  long clipped_ = 0;
  FT_Face face_ = nullptr;
};

// Code page 932 reading of double-byte Shift-JIS characters, through iconv.
class Cp932Reader {
 public:
  Cp932Reader() : cd_(iconv_open("UTF-32BE", "CP932")) {
    // iconv_open says failure with (iconv_t)-1.
    if (cd_ == reinterpret_cast<iconv_t>(-1))  // NOLINT(performance-no-int-to-ptr)
      Fail("iconv has no CP932 converter");
  }
  ~Cp932Reader() { iconv_close(cd_); }
  Cp932Reader(const Cp932Reader&) = delete;
  Cp932Reader& operator=(const Cp932Reader&) = delete;

  // The Unicode scalar of a JIS code, 0 when code page 932 gives none or more than one.
  char32_t Read(int jisCode) {
    int row = jisCode >> 8;
    int cell = jisCode & 0xFF;
    // JIS -> Shift-JIS: two JIS rows share one lead byte.
    const int lead = (row + 1) / 2 + (row <= 0x5E ? 0x70 : 0xB0);
    const int trail = (row & 1) != 0 ? cell + (cell <= 0x5F ? 0x1F : 0x20) : cell + 0x7E;
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    unsigned char out[8] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0 || sizeof out - outLeft != 4) {
      return 0;
    }
    return static_cast<char32_t>(out[0]) << 24 | static_cast<char32_t>(out[1]) << 16 |
           static_cast<char32_t>(out[2]) << 8 | out[3];
  }

 private:
  iconv_t cd_;
};

struct Tables {
  std::vector<Glyph> glyphs;  // distinct glyphs, blank full-width first
  std::vector<std::uint16_t> glyphIndex;
  std::vector<std::uint16_t> jisToUnicode;
  std::vector<std::uint32_t> unicodeToJis;
};

// The reading of every JIS code, in the index's order, 0 where none.
std::vector<std::uint16_t> ReadAll(Cp932Reader& cp932) {
  std::vector<std::uint16_t> readings(std::size_t{kCells} * kCells, 0);
  for (int row = kFirst; row <= kLast; ++row) {
    for (int cell = kFirst; cell <= kLast; ++cell) {
      const int jis = row << 8 | cell;
      const char32_t u = cp932.Read(jis);
      if (u > 0xFFFF) Fail("code page 932 reads JIS " + Hex(jis) + " beyond the BMP");
      readings[Flat(jis)] = static_cast<std::uint16_t>(u);
    }
  }
  return readings;
}

Tables Build(BitmapFont& kanji, BitmapFont& half, std::vector<std::uint16_t> readings) {
  Tables t;
  std::map<Glyph, std::uint16_t> known;
  auto add = [&](const Glyph& g) {
    auto [it, inserted] = known.try_emplace(g, static_cast<std::uint16_t>(t.glyphs.size()));
    if (inserted) t.glyphs.push_back(g);
    return it->second;
  };
  add(Glyph{16, {}});

  t.glyphIndex.assign(std::size_t{kCells} * kCells, 0);
  t.jisToUnicode = std::move(readings);
  for (int row = kFirst; row <= kLast; ++row) {
    for (int cell = kFirst; cell <= kLast; ++cell) {
      const int jis = row << 8 | cell;
      std::optional<Glyph> glyph;
      if (row == kAsciiRow) {
        glyph = half.Render(cell);
      } else if (row == kKanaRow) {
        if (cell <= kLastKanaCell) glyph = half.Render(cell + 0x80);
      } else {
        glyph = kanji.Render(jis);
      }
      if (glyph) t.glyphIndex[Flat(jis)] = add(*glyph);
    }
  }
  if (t.glyphs.size() > 0xFFFF) Fail("too many distinct glyphs");

  // Reverse map; codes are visited in ascending order, so the first one seen is the lowest.
  std::map<char32_t, int> lowest;
  for (int row = kFirst; row <= kLast; ++row) {
    for (int cell = kFirst; cell <= kLast; ++cell) {
      const int jis = row << 8 | cell;
      if (const char32_t u = t.jisToUnicode[Flat(jis)]; u != 0) lowest.try_emplace(u, jis);
    }
  }
  for (const auto& [u, jis] : lowest)
    t.unicodeToJis.push_back(static_cast<std::uint32_t>(u) << 16 | static_cast<std::uint32_t>(jis));
  return t;
}

// Writes values as compact hex literals, a fixed number to a line.
template <typename T>
void WriteList(std::ostream& out, const std::vector<T>& values, int perLine) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    out << (values[i] == 0 ? std::string("0") : Hex(values[i])) << ',';
    out << ((i + 1) % perLine == 0 || i + 1 == values.size() ? '\n' : ' ');
  }
}

void Write(std::ostream& out, const Tables& t, const std::string& kanjiPath,
           const std::string& halfPath) {
  out << "// Generated by tools/make_glyph_table from\n"
      << "//   " << std::filesystem::path(kanjiPath).filename().string() << " and "
      << std::filesystem::path(halfPath).filename().string() << "\n"
      << "// and the code page 932 converter of iconv. Do not edit.\n\n"
      << "#include \"machine/glyph_data.h\"\n\n"
      << "namespace machine::glyph_data {\n\n";

  out << "const std::uint16_t kGlyphIndex[kJisCodes] = {\n";
  WriteList(out, t.glyphIndex, 16);
  out << "};\n\n";

  out << "const int kGlyphCount = " << t.glyphs.size() << ";\n\n";
  out << "const std::uint16_t kGlyphRows[][kGlyphHeight] = {\n";
  for (const Glyph& g : t.glyphs) {
    out << '{';
    for (int r = 0; r < kCellHeight; ++r)
      out << (g.rows[r] == 0 ? std::string("0") : Hex(g.rows[r]))
          << (r + 1 < kCellHeight ? "," : "");
    out << "},\n";
  }
  out << "};\n\n";

  std::vector<unsigned> widths;
  for (const Glyph& g : t.glyphs) widths.push_back(static_cast<unsigned>(g.width));
  out << "const std::uint8_t kGlyphWidth[] = {\n";
  WriteList(out, widths, 32);
  out << "};\n\n";

  out << "const std::uint16_t kJisToUnicode[kJisCodes] = {\n";
  WriteList(out, t.jisToUnicode, 16);
  out << "};\n\n";

  out << "const int kUnicodeToJisCount = " << t.unicodeToJis.size() << ";\n\n";
  out << "const std::uint32_t kUnicodeToJis[] = {\n";
  WriteList(out, t.unicodeToJis, 10);
  out << "};\n\n";

  out << "}  // namespace machine::glyph_data\n";
}

// The range encoder of the packed stream (carries propagate through a cached byte), the
// mirror of the decoder in machine/glyph_unpack.cpp.
class Encoder {
 public:
  void Decide(machine::glyph_packing::Estimate& e, int bit) {
    DecideAt(e.Chance(), bit);
    e.Learn(bit);
  }
  // A decision at a chance out of 65536 (within 32 .. 65503).
  void DecideAt(std::uint32_t chance, int bit) {
    const std::uint32_t bound = (range_ >> 16) * chance;
    if (bit) {
      range_ = bound;
    } else {
      low_ += bound;
      range_ -= bound;
    }
    while (range_ < (1u << 24)) {
      range_ <<= 8;
      ShiftLow();
    }
  }
  void Plain(unsigned value, int count) {
    for (int i = count - 1; i >= 0; --i) {
      machine::glyph_packing::Estimate even;
      Decide(even, static_cast<int>(value >> i & 1));
    }
  }
  void Byte(machine::glyph_packing::Estimate* tree, unsigned value) {
    unsigned node = 1;
    for (int i = 7; i >= 0; --i) {
      const int bit = static_cast<int>(value >> i & 1);
      Decide(tree[node], bit);
      node = node << 1 | static_cast<unsigned>(bit);
    }
  }
  std::vector<std::uint8_t> Finish() {
    for (int i = 0; i < 5; ++i) ShiftLow();
    return std::move(out_);
  }

 private:
  void ShiftLow() {
    if (static_cast<std::uint32_t>(low_) < 0xFF000000u || (low_ >> 32) != 0) {
      const auto carry = static_cast<std::uint8_t>(low_ >> 32);
      std::uint8_t byte = cache_;
      do {
        out_.push_back(static_cast<std::uint8_t>(byte + carry));
        byte = 0xFF;
      } while (--pending_ != 0);
      cache_ = static_cast<std::uint8_t>(low_ >> 24);
    }
    ++pending_;
    low_ = (low_ & 0x00FFFFFFu) << 8;
  }

  std::uint64_t low_ = 0;
  std::uint32_t range_ = 0xFFFFFFFFu;
  std::uint8_t cache_ = 0;
  std::uint64_t pending_ = 1;
  std::vector<std::uint8_t> out_;
};

// The stream leaves out the pixels of a glyph that first appears at a resident code: the
// unpacking takes those from the resident glyphs. So the index comes before the glyphs.
std::vector<std::uint8_t> PackGlyphs(const Tables& t,
                                     const std::vector<std::uint16_t>& residentCodes) {
  Encoder out;
  machine::glyph_packing::PackingModel model;
  out.Plain(static_cast<unsigned>(t.glyphs.size()), 16);

  std::vector<bool> fromResident(t.glyphs.size(), false);
  unsigned nextNew = 1;
  int kind = 0;
  for (std::size_t code = 0; code < t.glyphIndex.size(); ++code) {
    const std::uint16_t index = t.glyphIndex[code];
    const int previous = kind;
    kind = index == 0 ? 0 : index == nextNew ? 1 : 2;
    out.Decide(model.KindNew(previous), kind == 1);
    if (kind == 1) {
      const auto jis =
          static_cast<std::uint16_t>((kFirst + code / kCells) << 8 | (kFirst + code % kCells));
      fromResident[nextNew] = std::binary_search(residentCodes.begin(), residentCodes.end(), jis);
      ++nextNew;
      continue;
    }
    out.Decide(model.KindBlank(previous), kind == 0);
    if (kind == 2) out.Plain(index, 16);
  }

  using machine::glyph_packing::PixelModel;
  PixelModel& pixels = model.Pixels();
  // The glyphs one after another, as the unpacking holds them.
  std::vector<std::uint16_t> allRows;
  std::vector<std::uint8_t> widths;
  for (const Glyph& g : t.glyphs) {
    allRows.insert(allRows.end(), g.rows.begin(), g.rows.end());
    widths.push_back(static_cast<std::uint8_t>(g.width));
  }
  for (std::size_t i = 0; i < t.glyphs.size(); ++i) {
    if (fromResident[i]) continue;
    const Glyph& g = t.glyphs[i];
    out.Decide(model.HalfWidth(), g.width == 8 ? 1 : 0);
    pixels.StartGlyph(g.width, allRows.data(), widths.data(), static_cast<unsigned>(i));
    unsigned above = 0, above2 = 0, above3 = 0;
    for (int y = 0; y < kCellHeight; ++y) {
      pixels.StartRow(y, above);
      unsigned row = 0;
      for (int x = 0; x < g.width; ++x) {
        const int bit = (g.rows[y] & (0x8000u >> x)) != 0;
        // The pixel to the left apart from the rest of the row, as the model takes them.
        const unsigned lastMask = x > 0 ? 0x8000u >> (x - 1) : 0u;
        const unsigned last = (row & lastMask) != 0 ? 1u : 0u;
        const PixelModel::Mixing mixing =
            pixels.Mix(pixels.Find(above3, above2, above, row & ~lastMask, x), last);
        out.DecideAt(PixelModel::Coded(mixing.chance), bit);
        PixelModel::Learn(mixing, bit);
        if (bit) row |= 0x8000u >> x;
      }
      if (row != g.rows[y]) Fail("a glyph has pixels beyond its width");
      above3 = above2;
      above2 = above;
      above = row;
    }
  }

  return out.Finish();
}

// The readings' stream of its own: a build can leave it out (glyph_packing.h).
std::vector<std::uint8_t> PackReadings(const std::vector<std::uint16_t>& jisToUnicode) {
  Encoder out;
  machine::glyph_packing::ReadingModel model;
  unsigned last = 0;
  bool none = false, next = false;
  for (const std::uint16_t u : jisToUnicode) {
    out.Decide(model.NoReading(none), u == 0);
    none = u == 0;
    if (none) continue;
    const bool isNext = u == last + 1;
    out.Decide(model.NextReading(next), isNext);
    next = isNext;
    if (!isNext) {
      out.Byte(&model.ReadingByte(0, 0), u >> 8);
      out.Byte(&model.ReadingByte(1, 0), u & 0xFFu);
    }
    last = u;
  }
  return out.Finish();
}

// `what` names the contents in the heading, `name` the array (and name + "Size" its size).
void WritePacked(std::ostream& out, const std::vector<std::uint8_t>& packed,
                 const std::string& what, const std::string& name) {
  out << "// Generated by tools/make_glyph_table: " << what << " packed "
      << "(machine/glyph_packing.h).\n"
      << "// Do not edit.\n\n"
      << "#include <cstddef>\n#include <cstdint>\n\n"
      << "namespace machine::glyph_data {\n\n"
      << "extern const std::size_t " << name << "Size = " << packed.size() << ";\n"
      << "extern const std::uint8_t " << name << "[] = {\n";
  std::vector<unsigned> bytes(packed.begin(), packed.end());
  WriteList(out, bytes, 24);
  out << "};\n\n}  // namespace machine::glyph_data\n";
}

// The JIS codes that a single byte reaches: the glyph service draws space to 127 as 0x287E
// onwards and 160-223 from 0x2970 on; the text plane shows 0x21-0x7E and 0xA1-0xDF from rows
// 0x29 and 0x2A. Typed keys echo such bytes, so all of 0x287E to the end of row 0x2A stays
// resident.
constexpr int kFirstSingleByteCode = 0x287E;
constexpr int kLastSingleByteCode = kKanaRow << 8 | kLast;

// Every scalar of a UTF-8 file above ASCII; malformed bytes are skipped.
void CollectCharacters(const std::string& path, std::set<char32_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path + ": cannot read");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (length <= 1 || i + static_cast<std::size_t>(length) > text.size()) {
      ++i;
      continue;
    }
    char32_t c = b & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.insert(c);
    i += static_cast<std::size_t>(length);
  }
}

struct Resident {
  std::vector<std::uint16_t> codes;  // ascending
  std::vector<std::uint32_t> unicodeToJis;
};

Resident ChooseResident(const Tables& t, const std::vector<std::string>& sources) {
  std::set<char32_t> characters;
  for (const std::string& path : sources) CollectCharacters(path, characters);
  std::set<std::uint16_t> codes;
  for (int jis = kFirstSingleByteCode; jis <= kLastSingleByteCode; ++jis)
    if ((jis & 0xFF) >= kFirst && (jis & 0xFF) <= kLast)
      codes.insert(static_cast<std::uint16_t>(jis));
  Resident r;
  for (const std::uint32_t entry : t.unicodeToJis) {
    if (characters.count(entry >> 16) == 0) continue;
    codes.insert(static_cast<std::uint16_t>(entry & 0xFFFF));
  }
  r.codes.assign(codes.begin(), codes.end());
  // The reverse entries of resident codes only, so that a character found there is found
  // with the same code as in the whole map.
  for (const std::uint32_t entry : t.unicodeToJis)
    if (codes.count(static_cast<std::uint16_t>(entry & 0xFFFF)) != 0)
      r.unicodeToJis.push_back(entry);
  return r;
}

void WriteResident(std::ostream& out, const Tables& t, const Resident& r) {
  // The codes as steps between their places in the index, the first from -1 (glyph_data.h).
  std::vector<unsigned> steps;
  int place = -1;
  for (const std::uint16_t code : r.codes) {
    const int step = Flat(code) - place;
    place = Flat(code);
    if (step < 256) {
      steps.push_back(static_cast<unsigned>(step));
    } else {
      steps.insert(steps.end(),
                   {0u, static_cast<unsigned>(step & 0xFF), static_cast<unsigned>(step >> 8)});
    }
  }
  out << "// Generated by tools/make_glyph_table: the resident glyphs (machine/glyph_data.h).\n"
      << "// Do not edit.\n\n"
      << "#include \"machine/glyph_data.h\"\n\n"
      << "namespace machine::glyph_data {\n\n"
      << "const int kResidentCount = " << r.codes.size() << ";\n\n"
      << "const std::size_t kResidentStepsSize = " << steps.size() << ";\n\n"
      << "const std::uint8_t kResidentSteps[] = {\n";
  WriteList(out, steps, 32);
  out << "};\n\n";
  out << "const std::uint16_t kResidentRows[][kGlyphHeight] = {\n";
  std::vector<unsigned> widths, readings, reverse((r.codes.size() + 7) / 8, 0);
  for (std::size_t i = 0; i < r.codes.size(); ++i) {
    const std::uint16_t code = r.codes[i];
    const Glyph& g = t.glyphs[t.glyphIndex[Flat(code)]];
    out << '{';
    for (int row = 0; row < kCellHeight; ++row)
      out << (g.rows[row] == 0 ? std::string("0") : Hex(g.rows[row]))
          << (row + 1 < kCellHeight ? "," : "");
    out << "},\n";
    widths.push_back(static_cast<unsigned>(g.width));
    const std::uint16_t reading = t.jisToUnicode[Flat(code)];
    readings.push_back(reading);
    if (std::binary_search(r.unicodeToJis.begin(), r.unicodeToJis.end(),
                           std::uint32_t{reading} << 16 | code))
      reverse[i / 8] |= 1u << (i % 8);
  }
  out << "};\n\n";
  out << "const std::uint8_t kResidentWidth[] = {\n";
  WriteList(out, widths, 32);
  out << "};\n\n";
  out << "const std::uint16_t kResidentReading[] = {\n";
  WriteList(out, readings, 16);
  out << "};\n\n";
  out << "const std::uint8_t kResidentReverse[] = {\n";
  WriteList(out, reverse, 16);
  out << "};\n\n}  // namespace machine::glyph_data\n";
}

// The readings as text, a line for each JIS code: its code and its reading in hex, 0000 where
// none. For the browser suite, which compares them with the browser's decoder.
void WriteReadings(std::ostream& out, const std::vector<std::uint16_t>& readings) {
  char line[16];
  for (int code = 0; code < kCells * kCells; ++code) {
    std::snprintf(line, sizeof line, "%02X%02X %04X\n", kFirst + code / kCells,
                  kFirst + code % kCells, readings[static_cast<std::size_t>(code)]);
    out << line;
  }
}

// Written aside and renamed, so that a failed run leaves no half-written file behind.
template <typename Writer>
void WriteFile(const std::string& path, Writer write) {
  const std::string tempPath = path + ".tmp";
  try {
    std::ofstream out(tempPath, std::ios::binary | std::ios::trunc);
    if (!out) Fail(tempPath + ": cannot create");
    write(out);
    out.close();
    if (!out) Fail(tempPath + ": write failed");
    std::filesystem::rename(tempPath, path);
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(tempPath, ignored);
    throw;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool readingsOnly = argc == 3 && std::string_view(argv[1]) == "--readings";
  const bool resident = argc >= 7 && std::string_view(argv[3]) == "--resident";
  if (!readingsOnly && !resident && argc != 4) {
    std::cerr << "usage: make_glyph_table KANJI16.pcf.gz HALF8x16.pcf.gz OUT.cpp\n"
                 "       make_glyph_table KANJI16.pcf.gz HALF8x16.pcf.gz --resident RESIDENT.cpp "
                 "PACKED.cpp READINGS.cpp SOURCE...\n"
                 "       make_glyph_table --readings OUT.txt\n";
    return 2;
  }
  try {
    Cp932Reader cp932;
    if (readingsOnly) {
      const std::vector<std::uint16_t> readings = ReadAll(cp932);
      WriteFile(argv[2], [&](std::ostream& out) { WriteReadings(out, readings); });
      return 0;
    }
    FreeTypeLibrary library;
    BitmapFont kanji(library.get(), argv[1], "JISX0208", 16);
    BitmapFont half(library.get(), argv[2], "JISX0201", 8);
    const Tables tables = Build(kanji, half, ReadAll(cp932));
    if (resident) {
      const std::vector<std::string> sources(argv + 7, argv + argc);
      const Resident chosen = ChooseResident(tables, sources);
      WriteFile(argv[4], [&](std::ostream& out) { WriteResident(out, tables, chosen); });
      WriteFile(argv[5], [&](std::ostream& out) {
        WritePacked(out, PackGlyphs(tables, chosen.codes), "the glyph tables", "kPacked");
      });
      WriteFile(argv[6], [&](std::ostream& out) {
        WritePacked(out, PackReadings(tables.jisToUnicode), "the code page 932 readings",
                    "kPackedReadings");
      });
      return 0;
    }
    for (const BitmapFont* font : {&kanji, &half}) {
      if (font->clipped() != 0)
        std::cerr << "make_glyph_table: warning: " << font->path() << ": " << font->clipped()
                  << " pixels fall outside their cells\n";
    }
    WriteFile(argv[3], [&](std::ostream& out) { Write(out, tables, argv[1], argv[2]); });
  } catch (const std::exception& e) {
    std::cerr << "make_glyph_table: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
