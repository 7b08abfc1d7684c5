#pragma once

#include <SDL.h>

namespace engine {

// SDL's renderer for a window where a GPU draws; null where the window should be drawn with
// SDL's software renderer. Mesa's software rasteriser (a machine without a GPU driver, a
// virtual display) is not taken for a GPU: SDL's software renderer costs far less CPU there,
// and its frame goes to the X server as one shared-memory image instead of through Mesa's
// threads and two round trips a frame. Without a GPU device to open, OpenGL is not even
// loaded to ask: Mesa would stay mapped, with its threads, for the whole session. A renderer
// named in SDL_RENDER_DRIVER is taken as it is.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

}  // namespace engine
