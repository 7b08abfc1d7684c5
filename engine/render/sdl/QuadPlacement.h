#pragma once
// How SDL's fast calls can draw a quad that an affine transform placed. The quad is given by
// three corners in SDL pixels (y down): the images of its local lower-left, lower-right and
// upper-left corners. The texture's top row lies along the upper edge.
//
// The software rasteriser copies a rectangle (turned or not) several times faster than it
// draws textured triangles, so only a skewed quad needs triangles.

#include <SDL2/SDL.h>

#include <optional>

namespace engine {

struct QuadCorners {
    SDL_FPoint lowerLeft, lowerRight, upperLeft;
    // The fourth corner, which an affine transform puts opposite the lower-left one.
    SDL_FPoint upperRight() const {
        return {lowerRight.x + upperLeft.x - lowerLeft.x, lowerRight.y + upperLeft.y - lowerLeft.y};
    }
};

// A box whose edges lie on whole pixels, so quads sharing an edge neither overlap nor leave a
// seam. nullopt when the quad is turned by anything but a multiple of 90 degrees, or skewed.
std::optional<SDL_FRect> axisAlignedBox(const QuadCorners& quad);

// SDL_RenderCopyEx's arguments for the quad: a rectangle, a clockwise turn about its centre
// (0 for an upright quad, whose rectangle is then snapped like axisAlignedBox) and a mirror.
// nullopt when the quad is skewed.
struct CopyPlacement {
    SDL_FRect rect;
    double degrees = 0;
    int flip = SDL_FLIP_NONE;
};
std::optional<CopyPlacement> copyPlacement(const QuadCorners& quad);

}  // namespace engine
