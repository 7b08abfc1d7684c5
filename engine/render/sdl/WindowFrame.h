#pragma once
// A window drawn in software: the game's frame, drawn at the design size in memory with every
// shortcut the renderer has there, is put on the window's surface in one pass, scaled to the
// largest box of the design's proportions, with bands round it. SDL's software renderer drew
// each fill and copy at the window's scale instead, and its fill stalls on the row tails of
// any width but a few: at 639 x 1135 a frame cost three times what it cost at 640 x 1136.

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

class WindowFrame {
public:
    WindowFrame(SDL_Window* window, Color4B bands) : window_(window), bands_(bands) {}

    // Shows `frame` (RGBA, any size): whole, or only the pixels that can differ from the
    // last frame shown when `changed` (in frame pixels) is given. False when SDL gives the
    // window no surface.
    bool show(const SDL_Surface& frame, const SDL_Rect* changed);
    // The window's pixels are gone or misplaced: the next show draws them all, bands included.
    void forget() { shownOn_ = nullptr; }

    // The box the frame fills in an output of w x h, as SDL_RenderSetLogicalSize places it.
    static SDL_Rect box(int w, int h, int frameWidth, int frameHeight);

private:
    // `area` of the frame, already at the size of the box `at`, into the window's pixel layout.
    static void store(const std::uint32_t* from, int fromPitch, SDL_Surface& out, const SDL_Rect& at,
                      const SDL_Rect& area);

    SDL_Window* window_;
    Color4B bands_;
    const SDL_Surface* shownOn_ = nullptr;  // the surface last drawn on, whole
    int shownWidth_ = 0, shownHeight_ = 0;
    std::vector<std::uint32_t> scaled_;  // the frame at the box's size, in the frame's layout
};

}  // namespace engine
