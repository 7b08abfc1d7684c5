// An upright scaled copy is drawn on the frame by the renderer itself and into a render target
// by SDL; the two must give the very same pixels, wherever the copy lies, however often drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/sdl/SdlRenderer.h"
#include "tests/engine/render/Pixels.h"

namespace engine {
namespace {

constexpr int kWidth = 200, kHeight = 120;

struct ScaledCase {
    const char* name;
    float x, y, scaleX, scaleY;  // where the texture's lower-left corner lands, and its scale
    Rect source;                 // in texels, rows from the top
    bool clipped = false;        // drawn inside a clip that cuts the frame
};

class ScaledCopyTest : public ::testing::TestWithParam<ScaledCase> {};

// Opaque and clear columns, every alpha between, and colours that differ texel to texel.
Image patchwork() {
    Image image(24, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 24; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = static_cast<std::uint8_t>(x * 11), p[1] = static_cast<std::uint8_t>(y * 21);
            p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
            p[3] = x < 4 ? 255 : x >= 20 ? 0 : static_cast<std::uint8_t>((x * 37 + y * 53) % 256);
        }
    return image;
}

TEST_P(ScaledCopyTest, GivesSdlsPixels) {
    const ScaledCase c = GetParam();
    auto renderer = SdlRenderer::offscreen({kWidth, kHeight});
    Ptr<Texture> texture = renderer->createTexture(patchwork());
    Ptr<Texture> target = renderer->createTarget(kWidth, kHeight);
    auto draw = [&](Renderer& r) {
        r.fillRect(AffineTransform::identity(), {kWidth, kHeight}, {40, 90, 200, 255});
        r.fillRect(AffineTransform::translation(0, 60), {kWidth, 60}, {250, 240, 20, 255});
        if (c.clipped) r.pushClip({30, 20, 120, 70});
        const AffineTransform t =
            AffineTransform::translation(c.x, c.y) * AffineTransform::scaling(c.scaleX, c.scaleY);
        r.drawTexture(*texture, c.source, t, c.source.size, {255, 255, 255, 255});
        if (c.clipped) r.popClip();
    };
    const std::optional<Image> bySdl = drawnBySdl(*renderer, *target, draw);
    ASSERT_TRUE(bySdl);
    // The same copy frame after frame is stretched once, then blended from what was kept.
    for (int frame = 1; frame <= 4; ++frame) {
        renderer->beginFrame();
        draw(*renderer);
        renderer->endFrame();
        const std::optional<Image> direct = renderer->readFrame();
        ASSERT_TRUE(direct);
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (!(pixelAt(*direct, x, y) == pixelAt(*bySdl, x, y)) && differing++ == 0)
                    ADD_FAILURE() << "frame " << frame << ", first at (" << x << ", " << y
                                  << "): " << pixelAt(*direct, x, y) << " against " << pixelAt(*bySdl, x, y);
        EXPECT_EQ(differing, 0) << "pixels unlike SDL's in frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, ScaledCopyTest,
    ::testing::Values(ScaledCase{"enlarged", 20, 10, 5, 6, {0, 0, 24, 12}},
                      ScaledCase{"shrunk", 50, 40, 0.9f, 0.75f, {0, 0, 24, 12}},
                      ScaledCase{"unevenly", 13, 7, 3.3f, 0.6f, {0, 0, 24, 12}},
                      ScaledCase{"part of the texture", 60, 30, 7, 4, {5, 3, 11, 6}},
                      ScaledCase{"past every edge", -140, -200, 20, 40, {0, 0, 24, 12}},
                      ScaledCase{"past the left edge", -35, 25, 4.5f, 4.5f, {0, 0, 24, 12}},
                      ScaledCase{"inside a clip", 40, 30, 3, 3, {0, 0, 24, 12}, true},
                      ScaledCase{"across a clip", 20, 10, 5, 6, {0, 0, 24, 12}, true},
                      ScaledCase{"past the edges and a clip", -140, -200, 20, 40, {0, 0, 24, 12}, true},
                      ScaledCase{"two texels", 30, 30, 40, 20, {10, 4, 2, 2}}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
}  // namespace engine
