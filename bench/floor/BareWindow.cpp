// The floor the game's window is measured against: the least a program can do to show a
// first frame in a window of the game's size. SDL's software renderer draws 60 rectangles
// into a 640 x 1136 window and presents it once, OpenGL never loaded; the program then says so on stdout, waits
// for the window system's quit (SIGTERM comes as one) and closes everything it opened.
//
//   staccato_bare_window
#include <SDL2/SDL.h>

#include <cstdio>

#include "bench/floor/FloorFrame.h"

int main(int, char**) {
    // As the game draws where no GPU does: without it SDL hands the frame over through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFloorWidth, kFloorHeight, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        SDL_Quit();
        return 1;
    }
    drawFloorFrame(renderer);
    SDL_RenderPresent(renderer);
    std::puts("first frame shown");
    std::fflush(stdout);

    for (SDL_Event e; SDL_WaitEvent(&e) && e.type != SDL_QUIT;) {
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
