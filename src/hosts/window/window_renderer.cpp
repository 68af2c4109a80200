#include "hosts/window/window_renderer.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstring>
#include <string_view>

namespace hosts {

namespace {

// On X11, OpenGL reaches the graphics hardware only through a direct-rendering extension of
// the X server (DRI3 or DRI2, or NVIDIA's own); without one, GL falls back to a software
// rasteriser. libX11 is already loaded by SDL; it is looked up there rather than linked.
bool X11ServerRendersInSoftware(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return false;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  const auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
  bool software = false;
  if (query) {
    software = true;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
      int opcode = 0, event = 0, error = 0;
      if (query(info.info.x11.display, extension, &opcode, &event, &error)) software = false;
    }
  }
  dlclose(x11);
  return software;
}

// A GL renderer that turned out to run on a software rasteriser (Mesa's llvmpipe, softpipe
// or swrast, as forced by LIBGL_ALWAYS_SOFTWARE for one).
bool GlRunsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (std::string_view(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  if (!name) return false;
  const std::string_view rendererName(reinterpret_cast<const char*>(name));
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (rendererName.find(software) != std::string_view::npos) return true;
  }
  return false;
}

// SDL's software renderer draws into the window surface, which SDL would otherwise keep as
// a GL texture of its own on X11: that would bring the GL stack back.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool vsync) {
  const bool driverNamed = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!driverNamed && X11ServerRendersInSoftware(window)) {
    if (SDL_Renderer* renderer = CreateSoftwareRenderer(window)) return renderer;
  }
  const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer && !driverNamed && GlRunsInSoftware(renderer)) {
    // The GL libraries stay loaded, but each present no longer goes through them.
    SDL_DestroyRenderer(renderer);
    renderer = CreateSoftwareRenderer(window);
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

bool RendererKeepsPicture(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software";
}

}  // namespace hosts
