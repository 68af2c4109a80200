// Sentences typed onto the graphics plane one character at a time on a fixed pitch, cut into
// lines of a fixed number of characters, with an optional click before each character.
#pragma once

#include <string_view>

#include "machine/machine.h"

namespace draw {

// Types `text` (Shift-JIS). The first line's glyph tops lie at y + 16. Characters per line:
// (rightLimit - x) / (16 + charGap), rounded half to even; glyphs may run past rightLimit.
// Colours come background first. Each cell is preceded by a 1700 Hz click (when clickOn is
// set and the character is not the last) and a 300 Hz tone of toneLength tenths of a tick;
// every line is filled out with empty cells and followed by a pause of 1000 loop passes.
//
// Works on the caller's x, y and clickOn: x ends where it started, y has moved down by the
// lines typed, clickOn ends 0 when it was on and the text was not empty.
void TypeMessage(machine::Machine& m, std::string_view text, int& x, int& y, int rightLimit,
                 int background, int foreground, int& clickOn, int charGap, int lineGap,
                 int toneLength);

}  // namespace draw
