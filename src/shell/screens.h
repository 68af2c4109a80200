// Runs the screen behind a menu button (after its wipe); returns when the screen's own menu
// button is clicked.
#pragma once

#include "input/mouse.h"
#include "machine/machine.h"
#include "reagents/solution_work.h"
#include "shell/menu_table.h"

namespace shell {

void RunScreen(machine::Machine& machine, input::Mouse& mouse, reagents::SolutionWork& work,
               Destination destination);

}  // namespace shell
