#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/render/sdl/SdlRenderer.h"
#include "tests/support/SoftwareWindow.h"

using namespace engine;

namespace {

struct WindowSize {
    int w, h;
};

// Windows drawn with SDL's software renderer on its dummy video driver.
class WindowFills : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override { ASSERT_TRUE(software_window::start()) << SDL_GetError(); }
    void TearDown() override { software_window::stop(); }
    static std::vector<Uint8> pixelsOf(SDL_Window* window) { return software_window::pixelsOf(window); }
};

INSTANTIATE_TEST_SUITE_P(Sizes, WindowFills,
                         ::testing::Values(WindowSize{640, 1136}, WindowSize{639, 1135}, WindowSize{517, 918},
                                           WindowSize{800, 1136}, WindowSize{640, 1300}));

// Opaque fills and the clear are written into the window's surface by the renderer, not by
// SDL: every pixel must be where SDL itself puts it, bands included. (The renderer snaps a
// box to whole design units first, so the boxes here are whole.)
TEST_P(WindowFills, OpaqueFillsAndTheClearLandOnThePixelsSdlWouldFill) {
    struct Fill {
        Rect box;
        Color4B color;
    };
    const Fill fills[] = {
        {{0, 0, 640, 1136}, {255, 255, 255, 255}},      // a ground over the whole design
        {{0, 0, 160, 284}, {10, 20, 30, 255}},          // a tile
        {{107, 300, 107, 283}, {200, 0, 0, 255}},       // a third of the width
        {{-20, 1100, 100, 80}, {0, 200, 0, 255}},       // past the edges
        {{300, 500, 40, 40}, {0, 0, 250, 128}},         // translucent: SDL blends it
        {{639, 10, 1, 1}, {1, 2, 3, 255}},              // one unit: under a pixel when scaled down
    };
    const WindowSize size = GetParam();
    SDL_Window* ours = SDL_CreateWindow("ours", 0, 0, size.w, size.h, 0);
    SDL_Window* sdls = SDL_CreateWindow("sdl", 0, 0, size.w, size.h, 0);
    ASSERT_TRUE(ours && sdls) << SDL_GetError();
    {
        auto renderer = SdlRenderer::forWindow(ours, {640, 1136});
        ASSERT_TRUE(renderer && renderer->isSoftware());
        for (const bool groundFirst : {true, false}) {
            renderer->beginFrame();
            for (const Fill& f : fills)
                if (groundFirst || f.box.size.width != 640)
                    renderer->fillRect(AffineTransform::translation(f.box.origin.x, f.box.origin.y), f.box.size, f.color);
            renderer->endFrame();

            SDL_Renderer* sdl = SDL_CreateRenderer(sdls, -1, SDL_RENDERER_SOFTWARE);
            SDL_RenderSetLogicalSize(sdl, 640, 1136);
            SDL_SetRenderDrawColor(sdl, SdlRenderer::kWindowBands.r, SdlRenderer::kWindowBands.g,
                                   SdlRenderer::kWindowBands.b, 255);
            SDL_RenderClear(sdl);
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderFillRect(sdl, nullptr);
            for (const Fill& f : fills) {
                if (!groundFirst && f.box.size.width == 640) continue;
                SDL_SetRenderDrawBlendMode(sdl, f.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(sdl, f.color.r, f.color.g, f.color.b, f.color.a);
                // Design y points up, SDL's down.
                const SDL_FRect r{f.box.minX(), 1136 - f.box.maxY(), f.box.size.width, f.box.size.height};
                SDL_RenderFillRectF(sdl, &r);
            }
            SDL_RenderPresent(sdl);
            const std::vector<Uint8> a = pixelsOf(ours), b = pixelsOf(sdls);
            std::size_t differ = 0, first = a.size();
            for (std::size_t i = 0; i < a.size(); ++i)
                if (a[i] != b[i] && differ++ == 0) first = i;
            EXPECT_EQ(differ, 0u) << (groundFirst ? "on a ground" : "on the clear") << ", first at pixel "
                                  << first / 4 % size.w << "," << first / 4 / size.w << ": " << int(a[first]) << " vs "
                                  << int(b[first]);
            SDL_DestroyRenderer(sdl);
        }
    }
    SDL_DestroyWindow(ours);
    SDL_DestroyWindow(sdls);
}

}  // namespace
