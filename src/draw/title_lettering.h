// A word in large block letters. Each character is drawn at normal size into a sampling cell
// at (0, 352), read back pixel by pixel, and every lit pixel becomes a filled block. Marks on
// the text plane (row 23) lie over the sampling cell while it is in use.
#pragma once

#include <string_view>

#include "machine/machine.h"

namespace draw {

// `word` is Shift-JIS. Blocks are (scaleX + 1) x (scaleY + 1) pixels on a scaleX x scaleY
// grid; letters are 8 samples wide, or 16 when the word holds a double-byte character. At the
// end the sampling cell is filled with eraseColour and the first mark blanked; the other two
// marks stay, and the text colour stays markColour.
void DrawTitleLettering(machine::Machine& m, std::string_view word, int scaleX, int scaleY,
                        int originX, int originY, int blockColour, int letterGap, int markColour,
                        int eraseColour);

}  // namespace draw
