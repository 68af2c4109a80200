// The one line an error stop leaves on standard error, besides its report on the screen.
#pragma once

#include <iostream>

#include "machine/machine.h"
#include "machine/sjis.h"

namespace programs {

inline void ReportStop(int code) {
  std::cerr << machine::sjis::ToUtf8(machine::Machine::ErrorMessage(code)) << '\n';
}

}  // namespace programs
