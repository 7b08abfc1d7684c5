/*
 * Draws into an offscreen SdlRenderer, and once into a window, then reads the picture back and
 * checks single pixels. Draws are given between beginFrame() and endFrame(), except for targets,
 * which can also be filled outside a frame. Coordinates are design units with y counting up, while
 * Image rows count from the top; pixelAt() turns one into the other. Where the renderer has its
 * own way of drawing, its result is held against SDL's or against a larger frame, within a
 * tolerance.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/log/Log.h"
#include "tests/engine/render/Pixels.h"
#include "tests/support/MemoryCap.h"

namespace engine {
namespace {

constexpr Size kDesign{640, 1136};
// Also what a frame shows where nothing was drawn, so the tests use it to mean "not covered".
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

class SdlRendererTest : public ::testing::Test {
protected:
    // Draws one frame and returns what was presented.
    template <class DrawFn>
    Image frame(DrawFn draw) {
        // The picture is read after endFrame(), because draws wait for the end of the frame. A
        // failed read is reported and gives an empty image, since a function returning a value
        // cannot use ASSERT.
        renderer->beginFrame();
        draw(*renderer);
        renderer->endFrame();
        std::optional<Image> shot = renderer->readFrame();
        EXPECT_TRUE(shot);
        return shot ? *shot : Image();
    }

    // A 4 x 4 texture in quadrants: red top-left, green top-right, blue bottom-left, white
    // bottom-right, to see which way round it lands.
    Ptr<Texture> quadrantTexture() {
        Image image(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                // Image row 0 is the top one, so y < 2 is the upper half. Four different colours
                // tell each quarter turn and each mirroring apart.
                const Color4B c = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
                std::uint8_t* p = image.at(x, y);
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        return renderer->createTexture(image);
    }

    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::offscreen(kDesign);
};

TEST_F(SdlRendererTest, FillsARectangleCountingYFromTheBottom) {
    const Image shot = frame([](Renderer& r) { r.fillRect(AffineTransform::translation(100, 200), {50, 30}, kRed); });
    ASSERT_EQ(shot.width(), 640);
    ASSERT_EQ(shot.height(), 1136);
    // The far edges are exclusive: 100 + 50 = 150 is the first column outside and 200 + 30 = 230
    // the first row outside. The probes sit on both sides of each edge.
    EXPECT_EQ(pixelAt(shot, 100, 200), kRed);
    EXPECT_EQ(pixelAt(shot, 149, 229), kRed);
    EXPECT_EQ(pixelAt(shot, 99, 210), kBlack);
    EXPECT_EQ(pixelAt(shot, 150, 210), kBlack);
    EXPECT_EQ(pixelAt(shot, 120, 199), kBlack);
    EXPECT_EQ(pixelAt(shot, 120, 230), kBlack);
}

TEST_F(SdlRendererTest, OpaqueFillsAtAnyColumnKeepTheirEdgesAndTheirOrderWithOtherDraws) {
    const Image shot = frame([](Renderer& r) {
        r.fillRect(AffineTransform::translation(110, 300), {10, 10}, {0, 0, 0, 128});  // under it
        // Covers columns 107 to 213 and rows 200 to 388, as 107 + 107 = 214 and 200 + 189 = 389
        // are already outside. The probes below check both ends.
        r.fillRect(AffineTransform::translation(107, 200), {107, 189}, kRed);       // from an odd column
        r.fillRect(AffineTransform::translation(150, 250), {20, 20}, {0, 0, 0, 128});  // blended over it
        // Spans 600 to 700, so it is cut at column 640. The next one spans -30 to 10, which leaves
        // columns 0 to 9.
        r.fillRect(AffineTransform::translation(600, 10), {100, 10}, kBlue);        // past the right edge
        r.fillRect(AffineTransform::translation(-30, 10), {40, 10}, kBlue);         // past the left edge
    });
    EXPECT_EQ(pixelAt(shot, 106, 300), kBlack);
    EXPECT_EQ(pixelAt(shot, 107, 300), kRed);
    EXPECT_EQ(pixelAt(shot, 115, 305), kRed) << "what was drawn before lies under it";
    EXPECT_EQ(pixelAt(shot, 213, 300), kRed);
    EXPECT_EQ(pixelAt(shot, 214, 300), kBlack);
    EXPECT_EQ(pixelAt(shot, 120, 199), kBlack);
    EXPECT_EQ(pixelAt(shot, 120, 388), kRed);
    EXPECT_EQ(pixelAt(shot, 120, 389), kBlack);
    const Color4B dimmed = pixelAt(shot, 160, 260);
    // Black at alpha 128 leaves about half of 255, near 127. The bounds leave room for rounding
    // but shut out both undimmed red and plain black.
    EXPECT_LT(dimmed.r, 160) << "the translucent fill came after the opaque one";
    EXPECT_GT(dimmed.r, 90);
    EXPECT_EQ(pixelAt(shot, 639, 15), kBlue);
    EXPECT_EQ(pixelAt(shot, 0, 15), kBlue);
    EXPECT_EQ(pixelAt(shot, 10, 15), kBlack);
}

// Draws wait for the end of the frame; an opaque fill drops only those it wholly covers, and a
// texture whose last handle went before the frame ended is still drawn.
TEST_F(SdlRendererTest, AnOpaqueFillHidesOnlyWhatLiesWhollyUnderIt) {
    const Image shot = frame([&](Renderer& r) {
        r.fillRect(AffineTransform::translation(100, 100), {100, 100}, kRed);  // half under the blue
        {
            Ptr<Texture> texture = quadrantTexture();
            // At 300 to 340 this copy lies clear of the blue fill, which spans 150 to 350 across
            // and 50 to 250 up. The next copy, at 160 to 180, lies wholly under it. The handle
            // goes at the closing brace, before the frame ends.
            r.drawTexture(*texture, {0, 0, 4, 4}, AffineTransform::translation(300, 300), {40, 40}, kWhite);
            r.drawTexture(*texture, {0, 0, 4, 4}, AffineTransform::translation(160, 160), {20, 20}, kWhite);
        }
        r.fillRect(AffineTransform::translation(150, 50), {200, 200}, kBlue);
        r.fillRect(AffineTransform::translation(170, 170), {10, 10}, {0, 255, 0, 128});  // over the blue
    });
    EXPECT_EQ(pixelAt(shot, 120, 150), kRed) << "the part beyond the blue";
    EXPECT_EQ(pixelAt(shot, 160, 150), kBlue);
    EXPECT_EQ(pixelAt(shot, 165, 165), kBlue) << "the copy under the blue";
    EXPECT_EQ(pixelAt(shot, 305, 305), kBlue) << "bottom-left quadrant of the released texture";
    EXPECT_EQ(pixelAt(shot, 335, 335), kGreen) << "top-right quadrant";
    // Green at alpha 128 over blue gives roughly 128 of each. If the order were lost, one of the
    // two would be missing.
    const Color4B over = pixelAt(shot, 175, 175);
    EXPECT_GT(over.g, 100) << "what came after the blue is drawn over it";
    EXPECT_GT(over.b, 100);
}

TEST_F(SdlRendererTest, RectanglesSharingAnEdgeLeaveNoSeam) {
    // Fractional edges, as a board row a third of the way through a slide has.
    const Image shot = frame([](Renderer& r) {
        // Ends at 100.4 + 40 = 140.4, just where the next fill starts. Both edges have to round to
        // the same row, 140, or a black or doubly covered row would appear between them.
        r.fillRect(AffineTransform::translation(0, 100.4f), {320, 40}, kRed);
        r.fillRect(AffineTransform::translation(0, 140.4f), {320, 40}, kBlue);
    });
    for (int y = 100; y < 180; ++y) EXPECT_NE(pixelAt(shot, 10, y), kBlack) << "row " << y;
    EXPECT_EQ(pixelAt(shot, 10, 139), kRed);
    EXPECT_EQ(pixelAt(shot, 10, 140), kBlue);
}

TEST_F(SdlRendererTest, RotationTurnsClockwiseOnScreen) {
    // A 100 x 20 bar with its lower-left corner at (300, 500), turned about that corner.
    struct Case {
        float degrees;
        // Points probed on the frame. At 45 degrees the inside one is 42 right of the corner and
        // 28 below it: about 49.5 along the bar and 9.9 across, the middle of its 100 x 20.
        Vec2 inside, outside;
    } cases[] = {
        {0, {390, 510}, {310, 450}},
        {90, {310, 410}, {390, 510}},   // now hangs down from the corner
        {180, {210, 490}, {390, 510}},  // now points left, below the corner
        {270, {290, 590}, {390, 510}},
        {45, {342, 472}, {390, 510}},   // down and to the right, drawn as triangles
    };
    for (const Case& c : cases) {
        const Image shot = frame([&](Renderer& r) {
            // The right-hand transform applies first: the bar turns about its own corner at the
            // origin and is then moved to (300, 500).
            r.fillRect(AffineTransform::translation(300, 500) * AffineTransform::rotation(c.degrees), {100, 20}, kRed);
        });
        EXPECT_EQ(pixelAt(shot, int(c.inside.x), int(c.inside.y)), kRed) << c.degrees << " degrees";
        EXPECT_EQ(pixelAt(shot, int(c.outside.x), int(c.outside.y)), kBlack) << c.degrees << " degrees";
    }
}

TEST_F(SdlRendererTest, TexturesTurnAndMirrorWithTheirTransform) {
    const Ptr<Texture> texture = quadrantTexture();
    ASSERT_TRUE(texture);
    // Each transform places the 40 x 40 quad over (100..140, 100..140); the colours are what
    // shows in its upper-left, upper-right, lower-left and lower-right quarters.
    struct Case {
        const char* name;
        // Turning swings the quad away from its corner, so the translation makes up for it. At 90
        // degrees clockwise the quad hangs below the corner, which is why that case starts at
        // (100, 140), the upper left of the same square.
        AffineTransform toDesign;
        Color4B upperLeft, upperRight, lowerLeft, lowerRight;
    } cases[] = {
        {"upright", AffineTransform::translation(100, 100), kRed, kGreen, kBlue, kWhite},
        {"turned 90", AffineTransform::translation(100, 140) * AffineTransform::rotation(90), kBlue, kRed, kWhite, kGreen},
        {"turned 180", AffineTransform::translation(140, 140) * AffineTransform::rotation(180), kWhite, kBlue, kGreen, kRed},
        {"turned 270", AffineTransform::translation(140, 100) * AffineTransform::rotation(270), kGreen, kWhite, kRed, kBlue},
        {"mirrored top to bottom", AffineTransform::translation(100, 140) * AffineTransform::scaling(1, -1), kBlue, kWhite,
         kRed, kGreen},
        {"mirrored left to right", AffineTransform::translation(140, 100) * AffineTransform::scaling(-1, 1), kGreen, kRed,
         kWhite, kBlue},
        {"skewed", AffineTransform{1, 0, 0.1f, 1, 98, 100}, kRed, kGreen, kBlue, kWhite},
    };
    for (const Case& c : cases) {
        const Image shot = frame([&](Renderer& r) { r.drawTexture(*texture, {0, 0, 4, 4}, c.toDesign, {40, 40}, kWhite); });
        // Each probe is 10 units in from two sides, the middle of a 20 x 20 quarter. That leaves
        // room for the skewed case, whose sides lean by 4 units over its height.
        EXPECT_EQ(pixelAt(shot, 110, 130), c.upperLeft) << c.name;
        EXPECT_EQ(pixelAt(shot, 130, 130), c.upperRight) << c.name;
        EXPECT_EQ(pixelAt(shot, 110, 110), c.lowerLeft) << c.name;
        EXPECT_EQ(pixelAt(shot, 130, 110), c.lowerRight) << c.name;
        EXPECT_EQ(pixelAt(shot, 120, 145), kBlack) << c.name;
        EXPECT_EQ(pixelAt(shot, 95, 120), kBlack) << c.name;
    }
}

// The software rasteriser sizes its scratch surfaces by the whole quad, so one far larger
// than the frame (a particle a billion units across) costs gigabytes; such a quad is skipped.
TEST_F(SdlRendererTest, AQuadFarLargerThanTheFrameIsSkippedAndLoggedOnce) {
    const Ptr<Texture> texture = quadrantTexture();
    ASSERT_TRUE(texture);
    capInFreshProcess();
    EXPECT_EXIT(
        {
            capMemory();
            log::setSink(nullptr);
            const AffineTransform turned = AffineTransform::translation(320, 568) * AffineTransform::rotation(30);
            for (const float side : {1e9f, 1e5f, std::numeric_limits<float>::infinity()}) {
                // The quad is centred on the middle of the frame, so whatever got drawn would show
                // at (320, 568). Three sizes are tried, but the pattern is anchored at both ends:
                // one line, naming the first size, must be all that is logged.
                const Image shot = frame([&](Renderer& r) {
                    r.drawTexture(*texture, {0, 0, 4, 4}, turned * AffineTransform::translation(-side / 2, -side / 2),
                                  {side, side}, kWhite);
                });
                // The child cannot report a failed expectation to the parent, so a drawn pixel
                // becomes exit code 1.
                if (pixelAt(shot, 320, 568) != kBlack) std::exit(1);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^error: a texture drawn far larger than the frame \\(1e\\+09 x 1e\\+09\\) was skipped\n$");

    // The new-record badge, 400 x 140 at twelve times its size and turned half a turn, still draws.
    const Image badge = frame([&](Renderer& r) {
        // A half turn lays the quad to the left of and below its corner. Putting the corner half a
        // size up and right, 2400 and 840, brings the centre to (320, 568). The 4800 x 1680 quad
        // is larger than the frame, yet must not fall under the skipping rule.
        const AffineTransform halfTurn =
            AffineTransform::translation(320 + 2400, 568 + 840) * AffineTransform::rotation(180);
        r.drawTexture(*texture, {0, 0, 4, 4}, halfTurn, {4800, 1680}, kWhite);
    });
    EXPECT_NE(pixelAt(badge, 320, 568), kBlack);
}

TEST_F(SdlRendererTest, SourceRectangleCountsRowsFromTheTop) {
    const Ptr<Texture> texture = quadrantTexture();
    const Image shot = frame([&](Renderer& r) {
        // Takes the right two columns of the top two rows, the green quadrant. Counted from the
        // bottom, the same rectangle would give white.
        r.drawTexture(*texture, {2, 0, 2, 2}, AffineTransform::translation(0, 0), {8, 8}, kWhite);
    });
    // Two opposite corners are probed, so colour from the neighbouring quadrants would be noticed
    // at either end.
    EXPECT_EQ(pixelAt(shot, 1, 1), kGreen);
    EXPECT_EQ(pixelAt(shot, 6, 6), kGreen);
}

TEST_F(SdlRendererTest, TintMultipliesTheTextureAndBlendsByAlpha) {
    const Ptr<Texture> white = renderer->createTexture(filledImage(8, 8, kWhite));
    struct Case {
        const char* name;
        AffineTransform toDesign;  // the fast path and the triangle path must agree
    } cases[] = {
        {"axis-aligned", AffineTransform::translation(300, 300)},
        {"rotated", AffineTransform::translation(316, 300) * AffineTransform::rotation(-90)},
    };
    // Both transforms cover the same square, 300 to 316 each way: turning by -90 swings the quad
    // to the left of its corner, hence the start at 316.
    for (const Case& c : cases) {
        const Image shot = frame([&](Renderer& r) {
            r.fillRect(AffineTransform::identity(), {640, 1136}, {200, 200, 200, 255});
            r.drawTexture(*white, {0, 0, 8, 8}, c.toDesign, {16, 16}, {255, 0, 0, 128});
        });
        const Color4B p = pixelAt(shot, 308, 308);
        // White times the tint is pure red at alpha 128, about half. Red comes to 128 + 200 * 127
        // / 255, near 227; green and blue keep 200 * 127 / 255, near 100.
        EXPECT_NEAR(p.r, 227, 2) << c.name;
        EXPECT_NEAR(p.g, 100, 2) << c.name;
        EXPECT_NEAR(p.b, 100, 2) << c.name;
        EXPECT_EQ(pixelAt(shot, 290, 308), (Color4B{200, 200, 200, 255})) << c.name;
    }
}

TEST_F(SdlRendererTest, AdditiveBlendAddsToWhatIsBelow) {
    const Ptr<Texture> white = renderer->createTexture(filledImage(8, 8, kWhite));
    const Image shot = frame([&](Renderer& r) {
        r.fillRect(AffineTransform::identity(), {640, 1136}, {100, 0, 0, 255});
        r.drawTexture(*white, {0, 0, 8, 8}, AffineTransform::translation(0, 0), {8, 8}, {0, 100, 0, 255},
                      BlendMode::Additive);
        // The same draw without the additive mode: at full alpha it replaces the ground's red,
        // where the first one keeps it and adds green.
        r.drawTexture(*white, {0, 0, 8, 8}, AffineTransform::translation(20, 0), {8, 8}, {0, 100, 0, 255});
    });
    EXPECT_EQ(pixelAt(shot, 4, 4), (Color4B{100, 100, 0, 255}));
    EXPECT_EQ(pixelAt(shot, 24, 4), (Color4B{0, 100, 0, 255}));
}

TEST_F(SdlRendererTest, TranslucentFillBlends) {
    const Image shot = frame([](Renderer& r) {
        r.fillRect(AffineTransform::identity(), {640, 1136}, kWhite);
        r.fillRect(AffineTransform::translation(10, 10), {10, 10}, {0, 0, 0, 128});
    });
    EXPECT_NEAR(pixelAt(shot, 15, 15).r, 127, 2);
}

TEST_F(SdlRendererTest, RenderTargetRoundTrip) {
    const Ptr<Texture> target = renderer->createTarget(64, 32);
    ASSERT_TRUE(target);
    renderer->beginFrame();
    // From here until popTarget() draws land on the target, in its own coordinates, again with y
    // counting up: rows 0 to 15 become blue.
    renderer->pushTarget(*target);
    renderer->fillRect(AffineTransform::identity(), {64, 16}, kBlue);  // the lower half
    renderer->popTarget();
    // After the pop, drawing lands on the frame again, with the frame's y flip.
    renderer->fillRect(AffineTransform::translation(0, 0), {10, 10}, kRed);
    // The target is used as a texture in the very frame that filled it, so its fill must be
    // carried out before this copy.
    renderer->drawTexture(*target, {0, 0, 64, 32}, AffineTransform::translation(200, 200), {64, 32}, kWhite);
    renderer->endFrame();

    const std::optional<Image> pixels = renderer->readTarget(*target);
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->width(), 64);
    ASSERT_EQ(pixels->height(), 32);
    EXPECT_EQ(pixelAt(*pixels, 5, 5), kBlue);
    // The upper half was never drawn and stays fully transparent. The copy on the frame therefore
    // lets the black ground through at (230, 225), which is (30, 25) on the target.
    EXPECT_EQ(pixelAt(*pixels, 5, 20), (Color4B{0, 0, 0, 0}));

    const Image shot = *renderer->readFrame();
    EXPECT_EQ(pixelAt(shot, 5, 5), kRed);
    EXPECT_EQ(pixelAt(shot, 230, 205), kBlue);
    EXPECT_EQ(pixelAt(shot, 230, 225), kBlack);
}

TEST_F(SdlRendererTest, NestedTargetsRestoreEachOther) {
    const Ptr<Texture> outer = renderer->createTarget(20, 20);
    const Ptr<Texture> inner = renderer->createTarget(10, 10);
    // No frame is open here: targets can be filled and read back without beginFrame().
    renderer->pushTarget(*outer);
    renderer->pushTarget(*inner);
    renderer->fillRect(AffineTransform::identity(), {10, 10}, kGreen);
    renderer->popTarget();
    // With the inner target popped, this lands on the outer one. The clear pixel at (8, 8) there
    // shows that the inner fill of 10 x 10 did not leak into it.
    renderer->fillRect(AffineTransform::identity(), {5, 5}, kRed);
    renderer->popTarget();

    const Image outerPixels = *renderer->readTarget(*outer);
    const Image innerPixels = *renderer->readTarget(*inner);
    EXPECT_EQ(pixelAt(outerPixels, 1, 1), kRed);
    EXPECT_EQ(pixelAt(outerPixels, 8, 8), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(innerPixels, 8, 8), kGreen);
}

TEST_F(SdlRendererTest, ClipsIntersectAndPopBack) {
    const Image shot = frame([](Renderer& r) {
        // Clips are x, y, width and height, so this one spans 100 to 300 both ways.
        r.pushClip({100, 100, 200, 200});
        r.pushClip({200, 50, 200, 100});  // with the first: 200..300 x 100..150
        r.fillRect(AffineTransform::identity(), {640, 1136}, kRed);
        r.pushClip({0, 1000, 10, 10});  // no overlap: nothing shows
        // An empty intersection must hide the fill altogether; taken for "no clip", it would paint
        // the frame blue.
        r.fillRect(AffineTransform::identity(), {640, 1136}, kBlue);
        r.popClip();
        r.popClip();
        // Two pops leave the first clip alone in force. The band covers rows 290 to 389, of which
        // 290 to 299 show, between columns 100 and 299.
        r.fillRect(AffineTransform::translation(0, 290), {640, 100}, kGreen);
        r.popClip();
    });
    EXPECT_EQ(pixelAt(shot, 250, 125), kRed);
    EXPECT_EQ(pixelAt(shot, 250, 155), kBlack);
    EXPECT_EQ(pixelAt(shot, 150, 125), kBlack);
    EXPECT_EQ(pixelAt(shot, 150, 295), kGreen);
    EXPECT_EQ(pixelAt(shot, 150, 305), kBlack);
    EXPECT_EQ(pixelAt(shot, 350, 295), kBlack);
}

// A texture scaled far beyond the frame is drawn through its visible part only; the picture
// must be the one the whole quad would give, as a frame large enough to hold it shows.
struct HangingQuad {
    const char* name;
    float scaleX, scaleY;
};
class SdlRendererHangingQuad : public ::testing::TestWithParam<HangingQuad> {};

// Draws the same quad in a small frame that cuts it and in a large one that holds it all, then
// compares the part both show.
TEST_P(SdlRendererHangingQuad, ShowsWhatTheWholeQuadWould) {
    Image gradient(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = gradient.at(x, y);
            // Red grows by 16 a column and green by 32 a row, so a picture shifted by a texel is
            // off by more than the tolerance allowed below.
            p[0] = static_cast<std::uint8_t>(x * 16), p[1] = static_cast<std::uint8_t>(y * 32);
            p[2] = static_cast<std::uint8_t>((x * y) % 7 * 36), p[3] = 255;
        }
    const HangingQuad q = GetParam();
    // Centred on the small frame's lower-left corner; the large frame holds the whole quad.
    const Vec2 shift{700, 500};
    auto draw = [&](SdlRenderer& r, Vec2 centre) {
        Ptr<Texture> texture = r.createTexture(gradient);
        r.beginFrame();
        // Read from the right: the 16 x 8 quad is centred on the origin, scaled, then moved.
        // Mirroring therefore turns it about its centre and leaves the covered area unchanged.
        const AffineTransform t = AffineTransform::translation(centre.x, centre.y) *
                                  AffineTransform::scaling(q.scaleX, q.scaleY) * AffineTransform::translation(-8, -4);
        r.drawTexture(*texture, {0, 0, 16, 8}, t, {16, 8}, kWhite);
        r.endFrame();
        return r.readFrame();
    };
    auto small = SdlRenderer::offscreen({200, 120});
    auto large = SdlRenderer::offscreen({1400, 1000});
    const std::optional<Image> clipped = draw(*small, {0, 0}), whole = draw(*large, shift);
    ASSERT_TRUE(clipped && whole);
    int worst = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) {
            // Adding the shift finds the same point of the quad in the large frame.
            const Color4B a = pixelAt(*clipped, x, y), b = pixelAt(*whole, x + 700, y + 500);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 8) << q.name;
    EXPECT_NE(pixelAt(*clipped, 199, 119), kBlack) << "the quad reaches the far corner";
}

INSTANTIATE_TEST_SUITE_P(Scales, SdlRendererHangingQuad,
                         ::testing::Values(HangingQuad{"upright", 60, 60}, HangingQuad{"unevenly", 41.3f, 77.7f},
                                           HangingQuad{"mirrored", -60, 60}, HangingQuad{"upside down", 60, -60}),
                         [](const auto& info) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // so "upside down" becomes "upside_down".
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// A small texture turned is drawn on the frame by the renderer itself, into a render target
// by SDL: the two must look alike.
TEST_F(SdlRendererTest, ATurnedSparkLooksAsSdlWouldDrawIt) {
    Image spark(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Doubling the vertical distance makes the spark twice as wide as high. Alpha falls by
            // 16 a unit from the centre, so it reaches 0 just before 16 units and the clamp holds
            // it there.
            const float d = std::hypot(x - 15.5f, (y - 15.5f) * 2);
            std::uint8_t* p = spark.at(x, y);
            p[0] = 255, p[1] = static_cast<std::uint8_t>(8 * x), p[2] = static_cast<std::uint8_t>(8 * y);
            p[3] = static_cast<std::uint8_t>(std::clamp(255 - d * 16, 0.f, 255.f));
        }
    Ptr<Texture> texture = renderer->createTexture(spark);
    Ptr<Texture> target = renderer->createTarget(200, 200);
    for (const BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
        auto draw = [&](Renderer& r) {
            r.fillRect(AffineTransform::identity(), {200, 200}, {60, 60, 90, 255});
            // The centre of the 32 x 32 texture goes to the origin, is scaled and turned there,
            // and lands on (100, 100). At 51.2 units a side the spark fits inside the 200 x 200
            // compared.
            const AffineTransform t = AffineTransform::translation(100, 100) * AffineTransform::rotation(33) *
                                      AffineTransform::scaling(1.6f, 1.6f) * AffineTransform::translation(-16, -16);
            r.drawTexture(*texture, {0, 0, 32, 32}, t, {32, 32}, {255, 220, 120, 230}, blend);
        };
        // The frame is 640 x 1136 and the target 200 x 200. pixelAt() counts from the bottom row
        // of each, so equal coordinates still mean the same design point.
        const Image direct = frame(draw);
        const std::optional<Image> bySdl = drawnBySdl(*renderer, *target, draw);
        ASSERT_TRUE(bySdl);
        long total = 0;
        int worst = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const Color4B a = pixelAt(direct, x, y), b = pixelAt(*bySdl, x, y);
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                total += d;
                worst = std::max(worst, d);
            }
        // Two bounds work together: the average catches a slight difference spread over the whole
        // spark, the worst pixel a strong one confined to a few places.
        EXPECT_LT(total / (200.0 * 200.0), 0.5) << "on average";
        EXPECT_LE(worst, 16) << "at the edges, where SDL resamples twice";
        // Without this, two pictures that both lack the spark would agree perfectly. The ground
        // has a red of 60, far below 200.
        EXPECT_GT(pixelAt(direct, 100, 100).r, 200) << "the spark is there";
    }
}

TEST(SdlRendererLetterbox, WiderFrameShowsTheWholeDesignAreaBetweenBands) {
    // 800 x 1136: scale 1, bands of 80 pixels left and right.
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::offscreen(kDesign, 800, 1136);
    renderer->beginFrame();
    renderer->fillRect(AffineTransform::identity(), {640, 1136}, kWhite);
    renderer->fillRect(AffineTransform::translation(0, 0), {10, 10}, kRed);
    renderer->endFrame();

    // The picture read back is the design area without its bands: column 0 of it is column 80 of
    // the 800-pixel frame.
    const Image shot = *renderer->readFrame();
    ASSERT_EQ(shot.width(), 640);
    ASSERT_EQ(shot.height(), 1136);
    EXPECT_EQ(pixelAt(shot, 0, 0), kRed);
    EXPECT_EQ(pixelAt(shot, 639, 1135), kWhite);

}

TEST(SdlRendererLetterbox, SmallerFrameScalesDown) {
    // Half size each way: 320 / 640 = 568 / 1136 = 0.5. The probes below still use design
    // coordinates, though the frame itself has 320 columns.
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::offscreen(kDesign, 320, 568);
    renderer->beginFrame();
    renderer->fillRect(AffineTransform::translation(320, 0), {320, 1136}, kWhite);
    renderer->endFrame();
    const Image shot = *renderer->readFrame();
    EXPECT_EQ(pixelAt(shot, 500, 500), kWhite);
    EXPECT_EQ(pixelAt(shot, 100, 500), kBlack);
}

// A design of another size and shape: the frame, the bands and the input all follow it.
TEST(SdlRendererDesignSize, TheFrameTheBandsAndTheInputFollowIt) {
    const Size design{320, 480};
    // The first size matches the design exactly; the second is twice as wide, which at scale 1
    // leaves bands of (640 - 320) / 2 = 160 pixels.
    for (const auto& [width, height] : {std::pair{320, 480}, std::pair{640, 480}}) {
        std::unique_ptr<SdlRenderer> renderer = SdlRenderer::offscreen(design, width, height);
        EXPECT_EQ(renderer->designSize(), design);
        renderer->beginFrame();
        renderer->fillRect(AffineTransform::identity(), design, kWhite);
        renderer->fillRect(AffineTransform::identity(), {10, 10}, kRed);
        renderer->endFrame();
        const Image shot = *renderer->readFrame();
        ASSERT_EQ(shot.width(), 320) << width;
        ASSERT_EQ(shot.height(), 480) << width;
        EXPECT_EQ(pixelAt(shot, 0, 0), kRed) << width;
        EXPECT_EQ(pixelAt(shot, 319, 479), kWhite) << width;
    }
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::offscreen(design);
    // Window positions count y from the top, so row 0 is design height 480. Finger positions are
    // fractions of the window: 0.5 * 320 = 160 across and 480 - 0.25 * 480 = 360 up.
    EXPECT_EQ(renderer->mouseToDesign(10, 0), Vec2(10, 480));
    EXPECT_EQ(renderer->fingerToDesign(0.5f, 0.25f), Vec2(160, 360));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// SDL's dummy video driver gives a real window (a software one) without a display.
TEST(SdlRendererWindow, AWindowShowsTheDesignAreaBetweenBands) {
    // SDL picks its driver when the video subsystem starts, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 800, 1136, 0);
    ASSERT_TRUE(window) << SDL_GetError();
    {
        // The inner scope destroys the renderer before the window it draws to is destroyed below.
        std::unique_ptr<SdlRenderer> renderer = SdlRenderer::forWindow(window, kDesign);
        ASSERT_TRUE(renderer);
        renderer->beginFrame();
        renderer->fillRect(AffineTransform::identity(), {640, 1136}, kWhite);
        renderer->fillRect(AffineTransform::identity(), {10, 10}, kRed);
        // Read before endFrame(), unlike in the other tests: SDL does not promise what the back
        // buffer holds once a frame was presented. Draws still waiting at this point must show in
        // the picture.
        const std::optional<Image> shot = renderer->readFrame();
        renderer->endFrame();
        ASSERT_TRUE(shot);
        EXPECT_EQ(pixelAt(*shot, 0, 0), kRed);
        EXPECT_EQ(pixelAt(*shot, 639, 1135), kWhite);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
