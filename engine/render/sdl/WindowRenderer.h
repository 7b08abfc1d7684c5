#pragma once

#include <SDL.h>

namespace engine {

// SDL's renderer for a window where a GPU draws; null where the game should draw the window
// in software itself. Mesa's software rasteriser (a machine without a GPU driver, a virtual
// display) is not taken for a GPU: the game's own software frame costs far less CPU there.
// Without a GPU device to open, OpenGL is not even loaded to ask: Mesa would stay mapped,
// with its threads, for the whole session. A renderer named in SDL_RENDER_DRIVER is taken as
// it is ("software" names the game's own).
SDL_Renderer* createWindowRenderer(SDL_Window* window);

}  // namespace engine
