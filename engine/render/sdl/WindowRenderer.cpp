#include "engine/render/sdl/WindowRenderer.h"

#include <cstring>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Whether the renderer's OpenGL draws on the CPU; false for a renderer that is not OpenGL.
bool drawsWithSoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    // The renderer has made its context current on this thread.
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, rasteriser)) return true;
    return false;
}

}  // namespace

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (r && !(named && *named) && drawsWithSoftwareOpenGl(r)) {
        SDL_DestroyRenderer(r);
        // Otherwise SDL would hand the software frame to the window through OpenGL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (r) log::write("OpenGL draws in software here: drawing with SDL's software renderer");
    }
    if (!r) {
        log::error("no accelerated renderer (%s), drawing in software", SDL_GetError());
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return r;
}

}  // namespace engine
