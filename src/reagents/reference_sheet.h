// The recipe sheet behind the menu's "other reagents" button: five recipes for indicator and
// test solutions in a ruled table, quantities underlined in red, and a button back to the menu.
#pragma once

#include "input/mouse.h"
#include "machine/machine.h"

namespace reagents {

// Draws the sheet over the whole graphics plane (the text plane is left as it is), waits for
// the left button held inside the menu button, shows the press and returns with the cursor
// hidden. Reads no keyboard and keeps no state.
void ReferenceSheet(machine::Machine& m, input::Mouse& mouse);

}  // namespace reagents
