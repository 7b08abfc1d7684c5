#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/files/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "tests/engine/render/Pixels.h"
#include "tests/support/MemoryCap.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class LoadTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        files::setResourceRoot(folder.path);
        log::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override { log::setSink(nullptr); }

    int linesNaming(const std::string& name) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(name) != std::string::npos;
        return n;
    }

    TempFolder folder;
    std::vector<std::string> lines;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::offscreen({640, 1136});
};

TEST_F(LoadTextureTest, SecondLoadReturnsTheSameTexture) {
    ASSERT_TRUE(filledImage(12, 7, {9, 9, 9, 255}).savePng(folder / "tile.png"));
    const Ptr<Texture> first = renderer->loadTexture("tile.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 12);
    EXPECT_EQ(first->height(), 7);
    EXPECT_EQ(renderer->loadTexture("tile.png").get(), first.get());
}

TEST_F(LoadTextureTest, AnImageClaimingAHugeSizeIsMissingWithItsReasonLoggedOnce) {
    files::setResourceRoot(STACCATO_FUZZ_CORPUS "/image");
    capInFreshProcess();
    EXPECT_EXIT(
        {
            capMemory();
            log::setSink(nullptr);  // the line goes to the child's stderr, where the parent reads it
            const bool missing = !renderer->loadTexture("claims-65535x65535.png");
            std::exit(missing && !renderer->loadTexture("claims-65535x65535.png") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "^error: cannot decode image claims-65535x65535.png \\(65535 x 65535, over 4096 on a side\\)\n$");
}

TEST_F(LoadTextureTest, BadFilesGiveNullAndOneErrorLineEach) {
    std::ofstream(folder / "load-test-corrupt.png") << "not a png";
    for (const std::string name : {"load-test-missing.png", "load-test-corrupt.png"}) {
        EXPECT_FALSE(renderer->loadTexture(name)) << name;
        EXPECT_FALSE(renderer->loadTexture(name)) << name;
        EXPECT_EQ(linesNaming(name), 1) << name;
    }
}

TEST_F(LoadTextureTest, AFailedNameIsNotRetried) {
    EXPECT_FALSE(renderer->loadTexture("load-test-late.png"));
    // The file appearing later does not matter: content does not change while the game runs.
    ASSERT_TRUE(filledImage(2, 2, {9, 9, 9, 255}).savePng(folder / "load-test-late.png"));
    EXPECT_FALSE(renderer->loadTexture("load-test-late.png"));
}

// A frame on a grey ground with the texture drawn at `scale` times its size, tinted, its
// lower-left corner at (100, 100).
Image drawn(SdlRenderer& renderer, Texture& texture, float scale = 1, Color4B tint = {255, 255, 255, 255}) {
    renderer.beginFrame();
    renderer.fillRect(AffineTransform::translation(0, 0), {640, 1136}, {90, 90, 90, 255});
    const Size size{static_cast<float>(texture.width()), static_cast<float>(texture.height())};
    const AffineTransform at = AffineTransform::translation(100, 100) * AffineTransform::scaling(scale, scale);
    renderer.drawTexture(texture, Rect(0, 0, size.width, size.height), at, size, tint);
    renderer.endFrame();
    return renderer.readFrame().value_or(Image());
}

struct Draw {
    const char* name;
    float scale;
    Color4B tint;
    std::uint8_t alpha;  // of every pixel of the picture
};

class PngPixels : public LoadTextureTest, public ::testing::WithParamInterface<Draw> {};

// Sized from its header, the file's pixels show at the first frame that draws it exactly as
// pixels handed over in memory do, opaque pictures (which are copied, not blended) included.
TEST_P(PngPixels, DrawAsThePixelsThemselves) {
    const Draw& d = GetParam();
    Image picture(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            std::uint8_t* p = picture.at(x, y);
            p[0] = static_cast<std::uint8_t>(40 * x), p[1] = static_cast<std::uint8_t>(60 * y), p[2] = 7, p[3] = d.alpha;
        }
    ASSERT_TRUE(picture.savePng(folder / "picture.png"));
    const Ptr<Texture> loaded = renderer->loadTexture("picture.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 6);
    EXPECT_EQ(loaded->height(), 4);
    const Image fromFile = drawn(*renderer, *loaded, d.scale, d.tint);
    const Ptr<Texture> direct = renderer->createTexture(picture);
    const Image fromPixels = drawn(*renderer, *direct, d.scale, d.tint);
    for (int y = 96; y < 116; ++y)
        for (int x = 96; x < 120; ++x) ASSERT_EQ(pixelAt(fromFile, x, y), pixelAt(fromPixels, x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Draws, PngPixels,
                         ::testing::Values(Draw{"opaque", 1, {255, 255, 255, 255}, 255},
                                           Draw{"opaque_scaled", 2.5f, {255, 255, 255, 255}, 255},
                                           Draw{"opaque_tinted", 1, {200, 100, 50, 255}, 255},
                                           Draw{"opaque_faded", 1, {255, 255, 255, 128}, 255},
                                           Draw{"translucent", 2.5f, {200, 100, 50, 255}, 140}),
                         [](const auto& info) { return std::string(info.param.name); });

// A whole PNG frame around data that does not inflate: only drawing it finds that out.
void saveGarbledPng(const std::filesystem::path& path) {
    ASSERT_TRUE(filledImage(8, 8, {200, 10, 10, 255}).savePng(path));
    std::vector<std::uint8_t> file;
    {
        std::ifstream in(path, std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (std::size_t i = 41; i + 16 < file.size(); ++i) file[i] = 0x5A;  // the pixel data
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// Found out once, and only when it would show.
TEST_F(LoadTextureTest, APngWhosePixelsDoNotDecodeDrawsNothingAndSaysSoOnceWhenShown) {
    saveGarbledPng(folder / "load-test-garbled.png");
    const Ptr<Texture> garbled = renderer->loadTexture("load-test-garbled.png");
    ASSERT_TRUE(garbled);
    EXPECT_EQ(garbled->width(), 8);
    renderer->beginFrame();
    renderer->drawTexture(*garbled, Rect(0, 0, 8, 8), AffineTransform::translation(-50, 300), {8, 8},
                          {255, 255, 255, 255});  // wholly off the frame
    renderer->endFrame();
    EXPECT_EQ(linesNaming("load-test-garbled.png"), 0);
    const Image shown = drawn(*renderer, *garbled);
    drawn(*renderer, *garbled);
    EXPECT_EQ(linesNaming("load-test-garbled.png"), 1);
    EXPECT_EQ(pixelAt(shown, 104, 104), (Color4B{90, 90, 90, 255}));
}

struct Cover {
    const char* name;
    std::uint8_t pictureAlpha;  // of every pixel
    std::uint8_t tintAlpha;
    float height;  // of the 640-wide cover, from the bottom of the frame
    bool hides;
};

class CoveringPicture : public LoadTextureTest, public ::testing::WithParamInterface<Cover> {};

// A large opaque picture hides what lies wholly under it, as an opaque fill does: a picture
// under it is not even decoded for the frame. What reaches past it still shows.
TEST_P(CoveringPicture, HidesOnlyWhatLiesWhollyUnderAnOpaqueOne) {
    const Cover& c = GetParam();
    // A name of its own: a broken picture is reported once a process, and the cases may share one.
    const std::string underName = std::string("load-test-under-") + c.name + ".png";
    saveGarbledPng(folder / underName);
    ASSERT_TRUE(filledImage(8, 8, {20, 120, 20, c.pictureAlpha}).savePng(folder / "cover.png"));
    const Ptr<Texture> under = renderer->loadTexture(underName);
    const Ptr<Texture> cover = renderer->loadTexture("cover.png");
    ASSERT_TRUE(under && cover);
    renderer->beginFrame();
    renderer->fillRect(AffineTransform::translation(0, c.height - 50), {100, 100}, {255, 0, 0, 255});
    renderer->drawTexture(*under, Rect(0, 0, 8, 8), AffineTransform::translation(200, 100), {8, 8},
                          {255, 255, 255, 255});
    renderer->drawTexture(*cover, Rect(0, 0, 8, 8), AffineTransform::translation(0, 0), {640, c.height},
                          {255, 255, 255, c.tintAlpha});
    renderer->endFrame();
    const Image shot = renderer->readFrame().value_or(Image());
    EXPECT_EQ(linesNaming(underName), c.hides ? 0 : 1);
    EXPECT_EQ(pixelAt(shot, 50, c.height + 20), (Color4B{255, 0, 0, 255})) << "the fill's part above the cover";
    if (c.pictureAlpha == 255 && c.tintAlpha == 255) {
        EXPECT_EQ(pixelAt(shot, 50, c.height - 20), (Color4B{20, 120, 20, 255}));
    }
}

INSTANTIATE_TEST_SUITE_P(Covers, CoveringPicture,
                         ::testing::Values(Cover{"opaque", 255, 255, 600, true},
                                           Cover{"faded", 255, 128, 600, false},
                                           Cover{"translucent", 200, 255, 600, false},
                                           Cover{"small", 255, 255, 200, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadTextureTest, TexturesOutlivingTheirRendererAreSafeToRelease) {
    Ptr<Texture> kept = renderer->createTexture(filledImage(2, 2, {1, 1, 1, 255}));
    ASSERT_TRUE(filledImage(2, 2, {1, 1, 1, 255}).savePng(folder / "kept.png"));
    Ptr<Texture> undrawn = renderer->loadTexture("kept.png");
    renderer.reset();
    kept.reset();  // under AddressSanitizer this would catch a second free
    undrawn.reset();
}

}  // namespace
}  // namespace engine
