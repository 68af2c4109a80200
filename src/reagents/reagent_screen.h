// A calculation screen: the panel and its two buttons, then passes of typed sentences, the
// percentage and volume entries on the text plane, the calculation and the answers written
// into the blanks of the answer sentences. " もう一度" runs another pass, " メニューへ" returns.
#pragma once

#include "input/mouse.h"
#include "machine/machine.h"
#include "reagents/screen_table.h"
#include "reagents/solution_work.h"

namespace reagents {

// Runs the screen of one row of the screen table until its menu button is clicked. The slots
// of `work` carry over from pass to pass; the menu clears them before each visit.
void ReagentScreen(machine::Machine& m, input::Mouse& mouse, SolutionWork& work,
                   const ScreenParameters& screen);

}  // namespace reagents
