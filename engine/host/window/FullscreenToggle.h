#pragma once
// F11's fullscreen: the window without its frame over the whole display, and back to the
// frame, place and size it had.
//
// It moves and sizes the window rather than setting SDL's fullscreen flag. Without a window
// manager to carry that flag out nothing changes on the screen, yet SDL takes the window for
// the display's size from then on, even after the flag is cleared: the game is drawn (and
// touches are mapped) for a window that is not there. A move and a resize are done by the X
// server itself, and SDL learns the size that came of them from the server.

#include <SDL.h>

#include "engine/scene/Director.h"

namespace engine {

class FullscreenToggle : public Fullscreen {
public:
    explicit FullscreenToggle(SDL_Window* window) : window_(window) {}

    void toggle() override;
    bool isOn() const override { return on_; }
    // Where the window stands, or stood before it covered the display, and its size then.
    SDL_Rect windowed() const;

private:
    SDL_Window* window_;
    bool on_ = false;
    SDL_Rect windowed_{};  // where the window was, and its size, before it covered the display
};

}  // namespace engine
