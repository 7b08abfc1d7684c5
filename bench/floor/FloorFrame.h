// What both floor programs draw: a white ground and 60 rectangles over a 640 x 1136 frame, so
// the window's floor and the file's floor do the same work.
#pragma once

#include <SDL2/SDL.h>

constexpr int kFloorWidth = 640, kFloorHeight = 1136;

inline void drawFloorFrame(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < 60; ++i) {
        const SDL_Rect r{(i * 7 % 4) * 160, (i % 15) * 76, 160, 284};
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(i * 4), 30, 30, 255);
        SDL_RenderFillRect(renderer, &r);
    }
}
