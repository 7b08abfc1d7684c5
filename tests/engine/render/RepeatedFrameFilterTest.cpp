#include "engine/render/RepeatedFrameFilter.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/FrameLog.h"

namespace engine {
namespace {

constexpr Color4B kOpaque{255, 255, 255, 255};
const Rect kWhole{0, 0, 8, 8};

// A frame's draws after its white ground: a picture in a clip, then a translucent veil.
struct Look {
    // The defaults describe the reference frame. A case names just the fields it changes, so a
    // presented frame can be put down to that one difference.
    float pictureX = 100;
    bool otherPicture = false;
    bool newPixels = false;  // the picture's, before the frame
    Rect source = kWhole;
    BlendMode blend = BlendMode::Alpha;
    bool clipped = true;
    std::uint8_t veil = 128;  // its alpha; 0: no veil
    bool veilFirst = false;
    bool alsoOffFrame = false;  // a picture moving about wholly beside the frame
};

struct Frames : ::testing::Test {
    // Declared before the filter, since members are built in this order and the filter is
    // constructed from it.
    FrameLog inner;
    RepeatedFrameFilter filter{inner};
    Ptr<Texture> picture = make<FrameLog::Picture>();
    Ptr<Texture> other = make<FrameLog::Picture>();
    // Beyond the 640-wide frame from the start, and moved on by half a unit at each use: 700.5,
    // then 701. Two frames that draw it therefore never have identical raw draws.
    float offFrameX = 700;

    template <class Draws>
    void frame(Draws draws) {
        // Each frame opens with the same opaque ground, so the log's first line shows whether a
        // frame was handed on from its beginning.
        filter.beginFrame();
        filter.fillRect(AffineTransform::identity(), {640, 1136}, kOpaque);
        draws(filter);
        filter.endFrame();
    }
    void frame() {
        frame([](Renderer&) {});
    }
    // A Look would fit the template above equally well; the non-template overload wins such a tie,
    // while lambdas go to the template.
    void frame(const Look& look) {
        // The texture object stays the same here, so comparing handles alone would miss the
        // change.
        if (look.newPixels) picture->pixelsChanged();
        frame([&](Renderer& r) {
            auto veil = [&] {
                // The veil covers rows 600 to 700 and the picture rows 100 to 150. They do not
                // overlap, so swapping them changes the order of the draws but no pixel, and still
                // counts as a difference.
                if (look.veil) r.fillRect(AffineTransform::translation(0, 600), {640, 100}, {0, 0, 0, look.veil});
            };
            if (look.veilFirst) veil();
            // The picture at 100 to 150 lies wholly inside this clip. Leaving the clip out changes
            // the recorded draws, not the look.
            if (look.clipped) r.pushClip({0, 0, 320, 568});
            r.drawTexture(look.otherPicture ? *other : *picture, look.source,
                          AffineTransform::translation(look.pictureX, 100), {50, 50}, kOpaque, look.blend);
            if (look.clipped) r.popClip();
            if (!look.veilFirst) veil();
            if (look.alsoOffFrame)
                r.drawTexture(*picture, kWhole, AffineTransform::translation(offFrameX += 0.5f, 100), {50, 50}, kOpaque);
        });
    }
};

struct Change {
    const char* what;
    Look second;
    bool presented;
};

class FrameChanges : public Frames, public ::testing::WithParamInterface<Change> {};

TEST_P(FrameChanges, AFrameIsPresentedOnlyWhenItsDrawsDifferFromTheLastPresented) {
    // The first frame has the extra picture beside the frame, which most second frames lack. Its
    // coming, going or moving must not count as a change.
    frame(Look{.alsoOffFrame = true});
    frame(GetParam().second);
    ASSERT_EQ(inner.frames.size(), GetParam().presented ? 2u : 1u) << GetParam().what;
    if (GetParam().presented) {
        ASSERT_FALSE(inner.frames[1].empty());
        EXPECT_EQ(inner.frames[1].front(), "fill 0,0 640x1136 a255") << "handed on whole, from its first draw";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameChanges,
    ::testing::Values(Change{"the same draws", {}, false},
                      Change{"and a picture moving about beside the frame", {.alsoOffFrame = true}, false},
                      Change{"the picture moved by a quarter unit", {.pictureX = 100.25f}, true},
                      Change{"another picture in its place", {.otherPicture = true}, true},
                      Change{"the same picture with new pixels", {.newPixels = true}, true},
                      Change{"another part of the picture", {.source = {0, 0, 4, 8}}, true},
                      Change{"the picture added rather than blended", {.blend = BlendMode::Additive}, true},
                      Change{"the picture out of its clip", {.clipped = false}, true},
                      Change{"the veil a shade darker", {.veil = 129}, true},
                      Change{"the veil gone", {.veil = 0}, true},
                      Change{"the veil under the picture", {.veilFirst = true}, true}));

struct Partly {
    const char* what;
    bool keepsPixels;
    Look second;
    std::vector<std::string> drawn;  // the second frame as handed on
};

class PartlyChanged : public Frames, public ::testing::WithParamInterface<Partly> {};

// Where the renderer keeps its pixels, a frame in which a few draws changed draws only round
// them (the old places and the new, with a margin), and only the draws that reach there.
TEST_P(PartlyChanged, AFrameDrawsOnlyWhereItsChangedDrawsWereAndAre) {
    inner.keeps = GetParam().keepsPixels;
    const Look first{.clipped = false};
    frame(first);
    frame(GetParam().second);
    ASSERT_EQ(inner.frames.size(), 2u) << GetParam().what;
    EXPECT_EQ(inner.frames[1], GetParam().drawn) << GetParam().what;
}

const std::vector<std::string> kWholeFrame{"fill 0,0 640x1136 a255", "texture 110,100", "fill 0,600 640x100 a128"};
INSTANTIATE_TEST_SUITE_P(
    Cases, PartlyChanged,
    ::testing::Values(
        Partly{"the picture moved", true, {.pictureX = 110, .clipped = false},
               {"within 97,97 66x56", "fill 0,0 640x1136 a255", "texture 110,100"}},
        Partly{"the same on a renderer that keeps nothing", false, {.pictureX = 110, .clipped = false}, kWholeFrame},
        Partly{"the veil darker across the frame", true, {.clipped = false, .veil = 129},
               {"within 0,597 640x106", "fill 0,0 640x1136 a255", "fill 0,600 640x100 a129"}},
        Partly{"the picture moved and the veil darker: two areas", true,
               {.pictureX = 110, .clipped = false, .veil = 129},
               {"within 97,97 66x56", "fill 0,0 640x1136 a255", "texture 110,100", "within 0,597 640x106",
                "fill 0,0 640x1136 a255", "fill 0,600 640x100 a129"}},
        Partly{"a clip added", true, {.pictureX = 110},
               {"fill 0,0 640x1136 a255", "pushClip", "texture 110,100", "popClip", "fill 0,600 640x100 a128"}}));

// A picture cut by an area would be scaled anew from a cut source: one that reaches into an
// area is drawn whole, the area grown round it; a turned one, which lands on no whole-pixel
// box, has the whole frame drawn.
TEST_F(Frames, APictureReachingIntoAChangedAreaIsDrawnWhole) {
    inner.keeps = true;
    for (const bool turned : {false, true}) {
        for (const std::uint8_t veil : {128, 129})
            frame([&](Renderer& r) {
                const AffineTransform at = AffineTransform::translation(100, 580);
                r.drawTexture(*picture, kWhole, turned ? at * AffineTransform::rotation(30) : at, {50, 50}, kOpaque);
                r.fillRect(AffineTransform::translation(0, 600), {640, 100}, {0, 0, 0, veil});
            });
        const std::vector<std::string> expected =
            turned ? std::vector<std::string>{"fill 0,0 640x1136 a255", "texture 100,580", "fill 0,600 640x100 a129"}
                   : std::vector<std::string>{"within 0,580 640x123", "fill 0,0 640x1136 a255", "texture 100,580",
                                              "fill 0,600 640x100 a129"};
        EXPECT_EQ(inner.frames.back(), expected) << (turned ? "turned" : "upright");
    }
}

TEST_F(Frames, AStillFrameIsPresentedOnceAndOnceMoreAfterTheWindowLostIt) {
    for (int i = 0; i < 3; ++i) frame();
    // Without this the later three frames would all be held back as repeats. With it one more is
    // presented, equal to the first.
    filter.invalidate();
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_EQ(inner.frames.size(), 2u);
    EXPECT_EQ(inner.frames[0], inner.frames[1]);
    EXPECT_EQ(inner.frames[0], (std::vector<std::string>{"fill 0,0 640x1136 a255"}));
}

TEST_F(Frames, DrawsOffTheFrameAreLeftOutOfWhatIsHandedOn) {
    frame([&](Renderer& r) {
        // Both fills just touch the frame: this one ends at -100 + 100 = 0 and the next starts at
        // row 1136. Touching without overlap counts as off. The texture spans 630 to 650, crosses
        // the edge at 640 and is kept.
        r.fillRect(AffineTransform::translation(-100, 0), {100, 50}, kOpaque);   // left of it
        r.fillRect(AffineTransform::translation(0, 1136), {50, 10}, kOpaque);    // above it
        r.drawTexture(*picture, kWhole, AffineTransform::translation(630, 0), {20, 20}, kOpaque);  // half in
    });
    ASSERT_EQ(inner.frames.size(), 1u);
    EXPECT_EQ(inner.frames[0], (std::vector<std::string>{"fill 0,0 640x1136 a255", "texture 630,0"}));
}

// A target drawn into during a frame may be read back before the frame ends: its draws and
// the frame's reach the renderer at once and in order, and the frame after it is presented.
TEST_F(Frames, AFrameThatDrawsIntoATargetIsHandedOnAsItGoes) {
    const Ptr<Texture> target = filter.createTarget(64, 64);
    auto show = [&](Renderer& r) {
        r.drawTexture(*target, {0, 0, 64, 64}, AffineTransform::translation(5, 6), {64, 64}, kOpaque);
    };
    frame([&](Renderer& r) {
        r.pushTarget(*target);
        r.fillRect(AffineTransform::translation(1, 2), {3, 4}, kOpaque);
        r.popTarget();
        show(r);
    });
    // This frame is presented after the one that drew into the target; the next repeats it and is
    // held back, which makes two frames in all.
    frame(show);
    frame(show);
    ASSERT_EQ(inner.frames.size(), 2u);
    EXPECT_EQ(inner.frames[0], (std::vector<std::string>{"fill 0,0 640x1136 a255", "pushTarget",
                                                         "fill 1,2 3x4 a255", "popTarget", "texture 5,6"}));
    EXPECT_EQ(inner.frames[1], (std::vector<std::string>{"fill 0,0 640x1136 a255", "texture 5,6"}));
}

// A picture of a node saved between frames, as a result panel saves its board.
TEST_F(Frames, DrawsBetweenFramesGoStraightThrough) {
    // The same ground is drawn before and after the work on the target. One logged frame shows
    // that draws between frames do not disturb the comparison.
    frame();
    const Ptr<Texture> target = filter.createTarget(64, 64);
    filter.pushTarget(*target);
    filter.pushClip({0, 0, 10, 10});
    filter.fillRect(AffineTransform::identity(), {8, 8}, kOpaque);
    filter.popClip();
    filter.popTarget();
    frame();
    EXPECT_EQ(inner.outside, (std::vector<std::string>{"pushTarget", "pushClip", "fill 0,0 8x8 a255", "popClip",
                                                       "popTarget"}));
    EXPECT_EQ(inner.frames.size(), 1u) << "the frame itself is still the same";
}

}  // namespace
}  // namespace engine
