#pragma once
// Windows on SDL's dummy video driver, drawn by SDL's software renderer into their surfaces:
// a test reads every pixel a player's window would get.

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/sdl/SdlRenderer.h"

namespace software_window {

// True once the driver runs; stop() at the test's end.
inline bool start() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}
inline void stop() {
    unsetenv("SDL_RENDER_DRIVER");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A window of w x h drawn by the game's renderer, between start() and stop(); either is null
// where SDL failed.
struct Drawn {
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;

    Drawn(int w, int h, engine::Size design) : window(SDL_CreateWindow("test", 0, 0, w, h, 0)) {
        if (window) renderer = engine::SdlRenderer::forWindow(window, design);
    }
    ~Drawn() {
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
    }
    Drawn(const Drawn&) = delete;
    Drawn& operator=(const Drawn&) = delete;
};

// The window's pixels, row after row.
inline std::vector<Uint8> pixelsOf(SDL_Window* window) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    std::vector<Uint8> pixels;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        pixels.insert(pixels.end(), row, row + s->w * 4);
    }
    return pixels;
}

}  // namespace software_window
