// Scaled pictures on a window drawn with SDL's software renderer: blended by the renderer
// from stretched pixels the texture keeps, they must show what SDL's own copy shows, and a
// frame drawn within an area that cuts a picture must show there what the whole picture does.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/sdl/SdlRenderer.h"
#include "tests/engine/render/Pixels.h"
#include "tests/support/SoftwareWindow.h"

using namespace engine;

namespace {

constexpr Size kDesign{640, 1136};
constexpr Color4B kGround{40, 90, 160, 255};

// Colour and alpha change from texel to texel, so that a texel moved by a pixel shows.
Image gradient(bool opaque) {
    Image image(37, 23);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7), p[1] = static_cast<std::uint8_t>(y * 11);
            p[2] = static_cast<std::uint8_t>((x * y) % 251);
            p[3] = opaque ? 255 : static_cast<std::uint8_t>(40 + (x * 5 + y * 3) % 200);
        }
    return image;
}

struct Picture {
    const char* name;
    bool opaque;
    Rect box;  // design units, y up
    Color4B tint;
    BlendMode blend;
};

const Picture kPictures[] = {
    {"opaque, enlarged", true, {101, 700, 214, 148}, {255, 255, 255, 255}, BlendMode::Alpha},
    {"translucent, enlarged", false, {330, 420, 160, 93}, {255, 255, 255, 255}, BlendMode::Alpha},
    {"tinted and faded", false, {20, 150, 110, 61}, {200, 120, 60, 170}, BlendMode::Alpha},
    {"added", false, {400, 900, 90, 50}, {255, 255, 255, 255}, BlendMode::Additive},
    {"shrunk", false, {250, 80, 30, 17}, {255, 255, 255, 255}, BlendMode::Alpha},
};

struct WindowSize {
    int w, h;
};

class WindowPictures : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        ASSERT_TRUE(software_window::start()) << SDL_GetError();
        shown_.emplace(GetParam().w, GetParam().h, kDesign);
        ASSERT_NE(shown_->window, nullptr) << SDL_GetError();
        window_ = shown_->window;
        renderer_ = shown_->renderer.get();
        ASSERT_TRUE(renderer_ && renderer_->isSoftware());
        for (const Picture& p : kPictures) textures_.push_back(renderer_->createTexture(gradient(p.opaque)));
    }
    void TearDown() override {
        textures_.clear();
        shown_.reset();
        software_window::stop();
    }

    // The ground, then every picture.
    void drawAll() {
        renderer_->fillRect(AffineTransform::identity(), kDesign, kGround);
        for (std::size_t i = 0; i < std::size(kPictures); ++i) {
            const Picture& p = kPictures[i];
            renderer_->drawTexture(*textures_[i], Rect(0, 0, 37, 23), AffineTransform::translation(p.box.minX(), p.box.minY()),
                                   p.box.size, p.tint, p.blend);
        }
    }
    void drawFrame() {
        renderer_->beginFrame();
        drawAll();
        renderer_->endFrame();
    }
    std::string at(std::size_t i) const {
        std::ostringstream s;
        s << i / 4 % static_cast<std::size_t>(GetParam().w) << "," << i / 4 / static_cast<std::size_t>(GetParam().w);
        return s.str();
    }

    std::optional<software_window::Drawn> shown_;
    SDL_Window* window_ = nullptr;
    SdlRenderer* renderer_ = nullptr;
    std::vector<Ptr<Texture>> textures_;
};

INSTANTIATE_TEST_SUITE_P(Sizes, WindowPictures,
                         ::testing::Values(WindowSize{639, 1135}, WindowSize{517, 918}, WindowSize{800, 1136},
                                           WindowSize{640, 1300}, WindowSize{1280, 2272}));

TEST_P(WindowPictures, LandOnThePixelsSdlsOwnCopyGives) {
    drawFrame();
    drawFrame();  // the second from the stretched pixels kept
    SDL_Window* sdls = SDL_CreateWindow("sdl", 0, 0, GetParam().w, GetParam().h, 0);
    ASSERT_NE(sdls, nullptr) << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateRenderer(sdls, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    SDL_RenderSetLogicalSize(sdl, 640, 1136);
    SDL_SetRenderDrawColor(sdl, SdlRenderer::kWindowBands.r, SdlRenderer::kWindowBands.g, SdlRenderer::kWindowBands.b, 255);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawColor(sdl, kGround.r, kGround.g, kGround.b, 255);
    SDL_RenderFillRect(sdl, nullptr);
    std::vector<SDL_Texture*> textures;
    for (const Picture& p : kPictures) {
        const Image image = gradient(p.opaque);
        SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 37, 23);
        ASSERT_NE(t, nullptr) << SDL_GetError();
        SDL_UpdateTexture(t, nullptr, image.pixels().data(), 37 * 4);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(t, p.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, p.tint.r, p.tint.g, p.tint.b);
        SDL_SetTextureAlphaMod(t, p.tint.a);
        // Design y points up, SDL's down.
        const SDL_FRect to{p.box.minX(), 1136 - p.box.maxY(), p.box.size.width, p.box.size.height};
        SDL_RenderCopyF(sdl, t, nullptr, &to);
        textures.push_back(t);
    }
    SDL_RenderPresent(sdl);
    const std::vector<Uint8> ours = software_window::pixelsOf(window_), theirs = software_window::pixelsOf(sdls);
    for (std::size_t i = 0; i < ours.size(); ++i)
        if (ours[i] != theirs[i]) {
            ADD_FAILURE() << "first difference at " << at(i) << ": " << int(ours[i]) << " vs " << int(theirs[i]);
            break;
        }
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(sdls);
}

// The window is marked all over, then drawn within an area that cuts the pictures: inside
// the area's pixels it must show the whole frame's, and outside them keep the mark.
TEST_P(WindowPictures, AFrameDrawnWithinAnAreaShowsThereWhatTheWholePicturesShow) {
    const Rect areas[] = {
        {150, 720, 60, 100},   // through the middle of the opaque one
        {95, 690, 30, 40},     // round its lower-left corner
        {331, 430, 158, 1},    // one unit high, across the translucent one
        {300, 400, 250, 130},  // beyond the translucent one's edges, a part of it inside
        {0, 140, 75, 80},      // the left part of the tinted one, at the frame's edge
        {420, 880, 100, 40},   // the added one's lower right
        {255, 85, 7, 9},       // inside the shrunk one
    };
    drawFrame();
    const std::vector<Uint8> whole = software_window::pixelsOf(window_);
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    constexpr Uint32 kMark = 0xff00ff;
    for (const Rect& area : areas) {
        SCOPED_TRACE(::testing::Message() << "area " << area.minX() << "," << area.minY() << " " << area.size.width << " x "
                                          << area.size.height);
        SDL_SetClipRect(surface, nullptr);
        SDL_FillRect(surface, nullptr, kMark);
        renderer_->beginFrameWithin(area);
        drawAll();
        renderer_->endFrame();
        const std::vector<Uint8> drawn = software_window::pixelsOf(window_);
        // The renderer's pixels of the area, moved by the bands round the design area.
        const float scale = std::min(static_cast<float>(GetParam().w) / 640, static_cast<float>(GetParam().h) / 1136);
        const float bandX = std::floor((static_cast<float>(GetParam().w) - std::floor(640 * scale)) / 2);
        const float bandY = std::floor((static_cast<float>(GetParam().h) - std::floor(1136 * scale)) / 2);
        const Rect pixels = renderer_->onPixels(area, true);
        const Rect inside{pixels.minX() + bandX, pixels.minY() + bandY, pixels.size.width, pixels.size.height};
        bool differs = false;
        for (std::size_t i = 0; i < drawn.size() && !differs; i += 4) {
            const auto x = static_cast<float>(i / 4 % static_cast<std::size_t>(GetParam().w));
            const auto y = static_cast<float>(i / 4 / static_cast<std::size_t>(GetParam().w));
            Uint32 pixel;
            std::memcpy(&pixel, &drawn[i], 4);
            if (x >= inside.minX() && x < inside.maxX() && y >= inside.minY() && y < inside.maxY()) {
                differs = std::memcmp(&drawn[i], &whole[i], 4) != 0;
                EXPECT_FALSE(differs) << "inside, at " << at(i);
            } else {
                differs = (pixel & 0xffffff) != kMark;
                EXPECT_FALSE(differs) << "outside, at " << at(i) << ": " << std::hex << pixel;
            }
        }
    }
}

}  // namespace
