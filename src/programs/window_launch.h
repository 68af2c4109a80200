// Starting the window: laborion replaces itself with laborion-window, found beside it (the
// build folder) or in ../lib/laborion/ (an installed program), with the same arguments.
#pragma once

namespace programs {

// Returns only when laborion-window cannot be started: the exit status (3), after one line.
int LaunchWindow(char** argv);

}  // namespace programs
