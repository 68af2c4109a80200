// Standard output is checked after every write: a program that could not say what it was
// asked to say must not exit as if it had.
#pragma once

#include <ostream>

namespace programs {

// The exit status when the output cannot be written (a full disk, a closed descriptor).
inline constexpr int kOutputFailed = 4;

// Flushes `out`; 0 when all was written, else kOutputFailed after one line on `err`.
inline int CheckOutput(std::ostream& out, std::ostream& err) {
  if (out.flush()) return 0;
  err << "laborion: cannot write to standard output\n";
  return kOutputFailed;
}

}  // namespace programs
