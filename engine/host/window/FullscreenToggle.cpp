/*
 * Covers the display by moving and sizing the window, and returns from a rectangle saved on the
 * way in. While the display is covered, that rectangle also answers where the window belongs.
 */
#include "engine/host/window/FullscreenToggle.h"

namespace engine {

void FullscreenToggle::toggle() {
    if (!window_) return;
    if (!on_) {
        SDL_Rect display;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) return;
        // Saved before the frame goes and the size changes, since the way back reads only this.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    on_ = !on_;
    changed();
}

SDL_Rect FullscreenToggle::windowed() const {
    if (on_ || !window_) return windowed_;
    SDL_Rect now{};
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.w, &now.h);
    return now;
}

}  // namespace engine
