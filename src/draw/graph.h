// Text on the graphics plane through the display's glyph service: one glyph-put request per
// character, opaque 16-pixel-high cells, 8 wide for single-byte and 16 for double-byte
// characters.
#pragma once

#include <cstdint>
#include <string_view>

#include "machine/machine.h"

namespace draw {

// The glyph of one character of Shift-JIS text and the pen advance after it.
struct GlyphChoice {
  std::uint16_t jisCode = 0;  // 0: the character cannot be drawn
  int advance = 0;
};

// `character` is one character as CharacterCursor yields it (one or two bytes).
GlyphChoice ChooseGlyph(std::string_view character);

// Draws `text` (Shift-JIS) from left to right with the top-left of the first cell at (x, y).
// The low bytes of the colours are sent. A character that cannot be drawn stops the program
// with error 5; the characters before it stay on screen.
void DrawGlyphText(machine::Machine& m, int x, int y, std::string_view text, int foreground,
                   int background);

}  // namespace draw
