/*
 * Shows a 640 x 1136 frame in windows of several sizes and reads the window's surface back to see
 * which frame pixel landed where. The fixture paints each frame pixel with its own coordinates,
 * and shownAt() turns a window pixel back into them, so placing and sampling are checked without a
 * reference picture. The later tests cover redrawing a part of the frame and mapping pointer
 * positions back to design units.
 */
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/WindowFrame.h"

using namespace engine;

namespace {

// A window on SDL's dummy video driver, whose surface is laid out as an X server's (XRGB).
class WindowFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        frame.reset(SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_RGBA32));
        // Every pixel tells where it is: x and y in red and green, their high bits in blue.
        for (int y = 0; y < frame->h; ++y)
            for (int x = 0; x < frame->w; ++x)
                pixel(*frame, x, y) = SDL_MapRGBA(frame->format, x & 0xff, y & 0xff, (x >> 8) | (y >> 8) << 4, 255);
    }
    // The WindowFrame and renderer are locals of the test bodies, so they are gone before their
    // window is destroyed here, and the window goes before the video subsystem.
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void open(int w, int h) { window = SDL_CreateWindow("frame", 0, 0, w, h, SDL_WINDOW_RESIZABLE); }
    // The pitch is in bytes, so the row is found on a byte pointer before the cast to 32-bit
    // pixels.
    static Uint32& pixel(SDL_Surface& s, int x, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch)[x];
    }
    // The frame pixel a window pixel shows.
    struct Shown {
        int x, y;
        bool band;
    };
    // Undoes the coding of SetUp(): frame pixel (600, 1000) is stored as red 88, green 232 and
    // blue 2 | 3 << 4 = 50, which gives back 88 + 512 and 232 + 768.
    static Shown shownAt(SDL_Surface& out, int x, int y) {
        Uint8 r, g, b;
        SDL_GetRGB(pixel(out, x, y), out.format, &r, &g, &b);
        if (r == SdlRenderer::kWindowBands.r && g == SdlRenderer::kWindowBands.g && b == SdlRenderer::kWindowBands.b)
            return {0, 0, true};
        return {r | (b & 15) << 8, g | (b >> 4) << 8, false};
    }

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> frame{nullptr, SDL_FreeSurface};
    SDL_Window* window = nullptr;
};

struct Size {
    int w, h;
};
class WindowSizes : public WindowFrameTest, public ::testing::WithParamInterface<Size> {};
// 800 x 1136 leaves 160 columns over for side bands, and 640 x 1300 leaves 164 rows for bands
// above and below.
INSTANTIATE_TEST_SUITE_P(Windows, WindowSizes,
                         ::testing::Values(Size{640, 1136}, Size{639, 1135}, Size{517, 918}, Size{1280, 2272},
                                           Size{800, 1136}, Size{640, 1300}));

TEST_P(WindowSizes, ShowsTheFrameWholeInItsBoxNearestSampledWithBandsRound) {
    open(GetParam().w, GetParam().h);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    WindowFrame shown(window, SdlRenderer::kWindowBands);
    ASSERT_TRUE(shown.show(*frame, nullptr));
    SDL_Surface* out = SDL_GetWindowSurface(window);
    const SDL_Rect box = WindowFrame::box(out->w, out->h, frame->w, frame->h);
    // Frame pixels per box pixel. In a box 1280 wide sx is 0.5, so its column 1 falls at 1.5 * 0.5
    // - 0.5 = 0.25, and frame column 0 is within the 0.265 allowed below.
    const double sx = 640.0 / box.w, sy = 1136.0 / box.h;
    for (int y = 0; y < out->h; ++y)
        for (int x = 0; x < out->w; ++x) {
            const Shown s = shownAt(*out, x, y);
            const bool inBox = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
            ASSERT_EQ(s.band, !inBox) << x << "," << y;
            if (!inBox) continue;
            // Exactly the frame's pixel at its own size; the nearest one when scaled.
            ASSERT_NEAR(s.x, (x - box.x + 0.5) * sx - 0.5, box.w == 640 ? 0 : 0.51 * sx + 0.01) << x << "," << y;
            ASSERT_NEAR(s.y, (y - box.y + 0.5) * sy - 0.5, box.h == 1136 ? 0 : 0.51 * sy + 0.01) << x << "," << y;
        }
}

TEST_F(WindowFrameTest, AChangedAreaRedrawsOnlyWhatItIsSampledIntoUntilTheWindowIsForgotten) {
    open(639, 1135);
    WindowFrame shown(window, SdlRenderer::kWindowBands);
    ASSERT_TRUE(shown.show(*frame, nullptr));
    SDL_Surface* out = SDL_GetWindowSurface(window);
    const Uint32 mark = SDL_MapRGB(out->format, 255, 0, 255);
    pixel(*out, 10, 10) = mark;  // far from the change
    const SDL_Rect changed{300, 500, 20, 20};
    SDL_FillRect(frame.get(), &changed, SDL_MapRGBA(frame->format, 1, 2, 3, 255));
    ASSERT_TRUE(shown.show(*frame, &changed));
    Uint8 r, g, b;
    // The scale is so near 1 that this pixel samples well inside the change, which spans 300 to
    // 319 and 500 to 519.
    SDL_GetRGB(pixel(*out, 310, 510), out->format, &r, &g, &b);
    EXPECT_EQ(r + g * 256 + b * 65536, 1 + 2 * 256 + 3 * 65536) << "the change shows";
    EXPECT_EQ(pixel(*out, 10, 10), mark) << "the rest is left as it was";
    // The same small area is passed again, so only forget() can account for the mark being painted
    // over.
    shown.forget();
    ASSERT_TRUE(shown.show(*frame, &changed));
    EXPECT_NE(pixel(*out, 10, 10), mark) << "a forgotten window is drawn whole";
}

TEST_F(WindowFrameTest, PointsOfAWindowDrawnInSoftwareMapThroughTheFramesBox) {
    // SDL reads this variable when a renderer is created, so it is set just round forWindow() and
    // does not reach later tests.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    open(400, 568);  // the box is 320 x 568, with bands of 40 either side
    auto renderer = SdlRenderer::forWindow(window, {640, 1136});
    unsetenv("SDL_RENDER_DRIVER");
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->mouseToDesign(40, 0), Vec2(0, 1136));
    // The scale is 568 / 1136 = 0.5, so x is (200 - 40) / 0.5 = 320, and y, which points up in the
    // design, is 1136 - 284 / 0.5 = 568.
    EXPECT_EQ(renderer->mouseToDesign(200, 284), Vec2(320, 568));
    EXPECT_EQ(renderer->mouseToDesign(360, 568), Vec2(640, 0));
    // Finger positions are fractions of the whole window, bands included: 0.5 * 400 = 200 gives x
    // 320, and 0.25 * 568 = 142 gives y 1136 - 284 = 852.
    EXPECT_EQ(renderer->fingerToDesign(0.5f, 0.25f), Vec2(320, 852));
}

}  // namespace
