#pragma once
// Input as SDL hands it to the host, made by hand.

#include <SDL2/SDL.h>

// The left button going down or up at x, y (logical units, y down); `which` is the mouse, or
// SDL_TOUCH_MOUSEID for a touch SDL turned into a click.
inline SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}
