#include "hosts/window/x11_watch.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

namespace hosts {

namespace {

std::atomic<bool> windowLost{false};
XErrorHandler previousErrorHandler = nullptr;

int OnError(Display* display, XErrorEvent* error) {
  // Requests on a window that no longer exists: it was destroyed from outside.
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    windowLost.store(true);
    return 0;
  }
  return previousErrorHandler ? previousErrorHandler(display, error) : 0;
}

[[noreturn]] int OnConnectionLost(Display*) {
  // Xlib exits when this returns; nothing can be drawn or closed any more, so end here.
  constexpr char kLine[] = "laborion: the display connection was lost\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
  ::_exit(0);
}

}  // namespace

void WatchX11Display() {
  previousErrorHandler = XSetErrorHandler(&OnError);
  XSetIOErrorHandler(&OnConnectionLost);
}

bool X11WindowLost() { return windowLost.load(); }

}  // namespace hosts
