#include "hosts/window/x11_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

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
  // Xlib writes to the display's socket without MSG_NOSIGNAL: once the server has gone, a
  // write could end the program by SIGPIPE (status 141) before Xlib notices the loss and calls
  // OnConnectionLost. Ignored, the write fails and the loss is told as it should be.
  std::signal(SIGPIPE, SIG_IGN);
  previousErrorHandler = XSetErrorHandler(&OnError);
  XSetIOErrorHandler(&OnConnectionLost);
}

void ReceiveX11Events() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

void NoteX11Event(const SDL_Event& event, SDL_Window* window) {
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11 ||
      event.syswm.msg->msg.x11.event.type != DestroyNotify) {
    return;
  }
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
      event.syswm.msg->msg.x11.event.xdestroywindow.window == info.info.x11.window) {
    windowLost.store(true);
  }
}

bool X11WindowLost() { return windowLost.load(); }

bool X11NamedScreen(int& width, int& height) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return false;
  Display* display = XOpenDisplay(name);
  if (!display) return false;
  const int screen = DefaultScreen(display);
  const bool several = ScreenCount(display) > 1;
  width = DisplayWidth(display, screen);
  height = DisplayHeight(display, screen);
  XCloseDisplay(display);
  return several && screen > 0;
}

bool X11WindowSize(SDL_Window* window, int& width, int& height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

}  // namespace hosts
