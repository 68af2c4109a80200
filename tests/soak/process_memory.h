// The resident memory of this process, as the kernel reports it.
#pragma once

#include <cstddef>

namespace soak {

// Resident set size now, in bytes (/proc/self/statm); 0 when it cannot be read.
std::size_t ResidentBytes();
// The highest resident set size so far, in bytes (VmHWM of /proc/self/status); 0 when unknown.
std::size_t PeakResidentBytes();

}  // namespace soak
