// The program shell: start-up, the main menu and the farewell.
#pragma once

#include <functional>

#include "input/mouse.h"
#include "platform/machine.h"
#include "reagents/solution_work.h"
#include "shell/menu_table.h"

namespace shell {

// What one menu button leads to once the click has been acknowledged and the wipe played.
using ScreenRunner = std::function<void(Destination)>;

// Prepares the display, runs the menu until its exit button, and returns (the program ends).
void ProgramStart(platform::Machine& machine);

// The hub: every pass clears SolutionWork and redraws everything. Returns only through the
// exit button, after the farewell.
void MainMenu(platform::Machine& machine, input::Mouse& mouse, reagents::SolutionWork& work);

// The farewell sentence on a white panel for 2 seconds, or until a key.
void ExitSequence(platform::Machine& machine);

}  // namespace shell
