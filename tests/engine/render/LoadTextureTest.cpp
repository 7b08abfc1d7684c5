#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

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

TEST_F(LoadTextureTest, TexturesOutlivingTheirRendererAreSafeToRelease) {
    Ptr<Texture> kept = renderer->createTexture(filledImage(2, 2, {1, 1, 1, 255}));
    renderer.reset();
    kept.reset();  // under AddressSanitizer this would catch a second free
}

}  // namespace
}  // namespace engine
