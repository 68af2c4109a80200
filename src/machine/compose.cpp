#include "machine/compose.h"

#include "machine/glyph_table.h"
#include "machine/sjis.h"

namespace machine {

void Compose(const GraphicsPlane& graphics, const TextPlane& text, bool blinkVisible,
             Picture& out) {
  out = graphics.pixels();
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const TextCell& cell = text.At(row, column);
      if (cell.continuation) continue;
      const bool reverse = cell.attribute & 8;
      if ((cell.attribute & 16) && !blinkVisible) continue;
      if (cell.code == ' ' && !reverse) continue;
      const std::uint8_t colour = cell.attribute & 7;
      // The glyph of the cell: ASCII from the half-width row, 135 a solid block, half-width
      // katakana from the second half-width row, full-width by its JIS code.
      static const std::uint16_t kSolid[16] = {0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00,
                                               0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00,
                                               0xFF00, 0xFF00, 0xFF00, 0xFF00};
      static const std::uint16_t kBlank[16] = {};
      Glyph glyph{kBlank, 8};
      if (cell.code > 0xFF) {
        const std::uint16_t jis = sjis::ToJis(cell.code >> 8, cell.code & 0xFF);
        glyph = jis ? GlyphFor(jis) : Glyph{kBlank, 16};
        glyph.width = 16;
      } else if (cell.code == 135) {
        glyph = Glyph{kSolid, 8};
      } else if (cell.code > 0x20 && cell.code < 0x7F) {
        glyph = GlyphFor(static_cast<std::uint16_t>(0x2900 | cell.code));
        glyph.width = 8;
      } else if (cell.code >= 0xA1 && cell.code <= 0xDF) {
        glyph = GlyphFor(static_cast<std::uint16_t>(0x2A00 | (cell.code - 0x80)));
        glyph.width = 8;
      }
      const int x0 = (column - 1) * 8, y0 = (row - 1) * 16;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < glyph.width && x0 + x < kScreenWidth; ++x) {
          const bool ink = glyph.rows[y] & (0x8000 >> x);
          if (ink != reverse) out[(y0 + y) * kScreenWidth + x0 + x] = colour;
        }
      }
    }
  }
}

}  // namespace machine
