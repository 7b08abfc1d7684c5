#pragma once
// An upright scaled copy written straight into a frame in memory, pixel for pixel as SDL's
// software renderer draws it: SDL's bilinear stretch (7-bit weights, edge texels held), then
// its blend by the stretched alpha. SDL stretches the whole copy into a fresh surface and
// blends that in a second pass; a badge at twelve times its size cost four milliseconds a
// frame that way. Here each pixel that shows is worked out once, and each row's vertical
// filtering is done once per texel column rather than once per pixel.

#include <SDL2/SDL.h>

#include "engine/render/sdl/Texels.h"

namespace engine {

// `source` (inside the texture, at least 2 x 2 texels) stretched over `rect`, both in whole
// pixels; only the frame's pixels inside `clip` change. Untinted, blended by alpha: an opaque
// texture copied without blending gives the same pixels.
void drawScaledCopy(const Texels& texture, const SDL_Rect& source, const SDL_Rect& rect, SDL_Surface& frame,
                    const SDL_Rect& clip);

}  // namespace engine
