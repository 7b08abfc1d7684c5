#pragma once

#include <SDL.h>

namespace engine {

// SDL's renderer for a window: the GPU's when there is one. Where the only OpenGL is Mesa's
// software rasteriser (a machine without a GPU driver, a virtual display), SDL's own
// software renderer draws the board for less CPU, and its frame goes to the X server as one
// shared-memory image instead of Mesa's rasteriser threads and two round trips per frame.
// A renderer named in SDL_RENDER_DRIVER is taken as it is.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

}  // namespace engine
