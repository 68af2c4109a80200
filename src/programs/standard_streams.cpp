#include "programs/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace programs {

void OpenClosedStandardStreams() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // open() takes the lowest free number: this one, as the lower ones are open by now.
    const char* const path = descriptor == 1 ? "/dev/full" : "/dev/null";
    const int opened = ::open(path, descriptor == 0 ? O_RDONLY : O_WRONLY);
    if (opened != -1 && opened != descriptor) {
      ::dup2(opened, descriptor);
      ::close(opened);
    }
  }
}

}  // namespace programs
