// The renderer for the window, chosen by what the display offers. Where OpenGL would run in
// software only (a virtual X server, a remote display, a machine without a graphics driver),
// SDL's own software renderer draws the same pixels for a fraction of the memory, threads
// and processor time: the software GL stack alone is some 90 MB and thirty threads.
#pragma once

struct SDL_Window;
struct SDL_Renderer;

namespace hosts {

// `vsync`: presents wait for the display (where the renderer can). Null when no renderer at
// all can be made. SDL_RENDER_DRIVER, when set, has the last word.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool vsync);

// Whether what the renderer drew stays in place after a present (SDL's software renderer
// draws into the window surface itself); GL back buffers are undefined after a swap.
bool RendererKeepsPicture(SDL_Renderer* renderer);

}  // namespace hosts
