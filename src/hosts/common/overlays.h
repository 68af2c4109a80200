// What the window and the browser draw over the machine's picture: the mouse pointer (the
// host hides its own over the picture) and the text cursor of a waiting number entry. Neither
// is part of the model's picture, so headless shots leave them out.
#pragma once

#include "machine/picture.h"

namespace hosts {

// Draws the mouse pointer (an arrow with its tip at x, y) over a picture, clipped.
void DrawPointer(machine::Picture& picture, int x, int y);

// Draws the text cursor of a number entry: an underline in the last two pixel rows of the
// text cell at `row`, `column` (1-based), in colour 0-7.
void DrawTextCursor(machine::Picture& picture, int row, int column, int colour);

}  // namespace hosts
