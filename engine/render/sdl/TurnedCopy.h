#pragma once
// A small texture turned (and scaled) straight into a frame in memory. SDL's software
// renderer turns a copy through three temporary surfaces and two resamplings: a burst of
// sixty turned sparks cost several milliseconds a frame. This samples the texture once per
// frame pixel, bilinearly, and blends as SDL's software blitters do.

#include <SDL2/SDL.h>

#include "engine/base/Color.h"
#include "engine/render/sdl/QuadPlacement.h"
#include "engine/render/sdl/Texels.h"

namespace engine {

// `quad` is in the frame's pixels (the texture's top row along its upper edge); only pixels
// inside `clip` change. `frame` holds RGBA bytes, as the offscreen frame does.
void drawTurnedCopy(const Texels& texture, const QuadCorners& quad, Color4B tint, bool additive, SDL_Surface& frame,
                    const SDL_Rect& clip);

}  // namespace engine
