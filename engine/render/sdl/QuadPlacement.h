#pragma once
// How SDL's fast calls can draw a quad that an affine transform placed. The quad is given by
// three corners in SDL pixels (y down): the images of its local lower-left, lower-right and
// upper-left corners. The texture's top row lies along the upper edge.
//
// The software rasteriser copies a small rectangle (turned or not) faster than it draws
// textured triangles, so only a skewed quad, or a large turned one, needs triangles.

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

// Whether a quad is far larger than a frame of `width` x `height` pixels (a side beyond 16
// times the frame's longer side), or has corners that are not finite numbers. Such a quad shows
// at most a blur of one texel, and SDL's software rasteriser would still size scratch surfaces
// by it wherever a copy is not cut to the frame first.
bool farLargerThanFrame(const QuadCorners& quad, float width, float height);

// The part of an upright copy that can show inside `visible`: whole texels of the source, with
// one more on each side where the source has it (so filtering at the cut sees the same
// neighbours), and the destination that keeps the copy's scale and place. SDL's software
// renderer scales a copy that reaches outside its target through a temporary surface of the
// whole destination: a badge at twelve times its size would cost tens of megabytes a frame.
// The copy itself when it lies inside; nullopt when nothing of it shows.
struct ClippedCopy {
    SDL_Rect source;
    SDL_FRect rect;
};
std::optional<ClippedCopy> clipCopy(const SDL_Rect& source, const SDL_FRect& rect, int flip, const SDL_Rect& visible);

}  // namespace engine
