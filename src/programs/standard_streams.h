// Standard input, output and error that were closed when the program started (`laborion
// 2>&-`) are opened on /dev/null, so that no later descriptor (the display connection, a
// file) takes their numbers: a notice written to standard error then goes nowhere instead of
// into the X connection or a saved picture.
#pragma once

namespace programs {

// Call first thing in main, before anything opens a file.
void OpenClosedStandardStreams();

}  // namespace programs
