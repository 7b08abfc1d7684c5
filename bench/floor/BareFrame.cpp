// The floor the game's start-up is measured against: the least a program can do to put a
// first frame of the game's size in a file. SDL's software renderer draws 60 rectangles into
// a 640 x 1136 frame in memory, libpng writes it in its fast mode, and the program quits.
//
//   staccato_bare_frame OUT.png
#include <SDL2/SDL.h>
#include <png.h>

#include <cstdio>
#include <string>

#include "bench/floor/FloorFrame.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: staccato_bare_frame OUT.png\n", stderr);
        return 2;
    }
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kFloorWidth, kFloorHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    if (!renderer) return 1;
    drawFloorFrame(renderer);
    SDL_RenderPresent(renderer);

    // Written beside the target and renamed, as the game writes its shots, so that whoever
    // waits for the file never sees half of it.
    const std::string out = argv[1], temp = out + ".tmp";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kFloorWidth;
    image.height = kFloorHeight;
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    const bool written = png_image_write_to_file(&image, temp.c_str(), 0, frame->pixels, frame->pitch, nullptr) &&
                         std::rename(temp.c_str(), out.c_str()) == 0;
    png_image_free(&image);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    return written ? 0 : 1;
}
