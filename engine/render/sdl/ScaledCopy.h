#pragma once
// An upright scaled copy written straight into a frame in memory, pixel for pixel as SDL's
// software renderer draws it: SDL's bilinear stretch (7-bit weights, edge texels held), then
// its blend by the stretched alpha. SDL stretches the whole copy into a fresh surface and
// blends that in a second pass; a badge at twelve times its size cost four milliseconds a
// frame that way. Here each pixel that shows is worked out once, and each row's vertical
// filtering is done once per texel column rather than once per pixel.

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/sdl/Texels.h"

namespace engine {

// Eight 16-bit lanes: the channels of a texel pair filtered down a column, or their weights.
struct alignas(16) Lanes {
    std::int16_t v[8];
};

// What a copy works in, kept by the one who draws from copy to copy so that a frame allocates
// nothing. Not thread-local: the first thread-local with a destructor in a thread waits for
// the dynamic loader's lock, which any thread opening a library (SDL its drivers) holds.
struct ScaledCopyScratch {
    std::vector<int> pairs;
    std::vector<Lanes> weights, row, acrossWeights;
    std::vector<std::int16_t> across;
};

// `source` (inside the texture, at least 2 x 2 texels) stretched over `rect`, both in whole
// pixels; only the frame's pixels inside `clip` change. Untinted, blended by alpha: an opaque
// texture copied without blending gives the same pixels.
void drawScaledCopy(const Texels& texture, const SDL_Rect& source, const SDL_Rect& rect, SDL_Surface& frame,
                    const SDL_Rect& clip, ScaledCopyScratch& scratch);

}  // namespace engine
