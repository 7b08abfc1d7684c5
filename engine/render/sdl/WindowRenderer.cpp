#include "engine/render/sdl/WindowRenderer.h"

#include <glob.h>
#include <unistd.h>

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

// A GPU driver draws through a device node this process may open: a DRM node (Mesa's drivers,
// AMD's, Intel's) or NVIDIA's own.
bool opensAGpuDevice() {
    bool found = false;
    for (const char* pattern : {"/dev/dri/renderD*", "/dev/dri/card*", "/dev/nvidia[0-9]*"}) {
        glob_t nodes{};
        if (glob(pattern, 0, nullptr, &nodes) == 0)
            for (std::size_t i = 0; i < nodes.gl_pathc && !found; ++i)
                found = access(nodes.gl_pathv[i], R_OK | W_OK) == 0;
        globfree(&nodes);
        if (found) return true;
    }
    return false;
}

}  // namespace

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool chosenByHand = named && *named;
    if (chosenByHand && std::strcmp(named, "software") == 0) return nullptr;
    if (!chosenByHand && !opensAGpuDevice()) {
        log::write("no GPU device to draw with: drawing the window in software");
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        log::error("no accelerated renderer (%s), drawing in software", SDL_GetError());
        return nullptr;
    }
    if (!chosenByHand && drawsWithSoftwareOpenGl(r)) {
        SDL_DestroyRenderer(r);
        log::write("OpenGL draws in software here: drawing the window in software");
        return nullptr;
    }
    return r;
}

}  // namespace engine
