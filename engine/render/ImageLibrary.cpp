// SDL_image, bound on the worker that decodes the first picture. With its JPEG, TIFF and WebP
// libraries it is half a score of shared objects the program would otherwise load before main.

#include <SDL_image.h>

#include "engine/system/LateBinding.h"

static_assert(SDL_IMAGE_MAJOR_VERSION == 2, "the library is opened as libSDL2_image-2.0.so.0");

// Every SDL_image function the game calls. One that the pictures start to call goes here too,
// or the program does not link.
#define STACCATO_IMAGE_FUNCTIONS(F)           \
    F(int, IMG_Init, (int flags), (flags)) \
    F(SDL_Surface*, IMG_LoadTyped_RW, (SDL_RWops * source, int freeSource, const char* type), (source, freeSource, type))

STACCATO_LATE_BOUND_LIBRARY(STACCATO_IMAGE_FUNCTIONS, "SDL_image (no picture will show)",
                            "libSDL2_image-2.0.so.0")
