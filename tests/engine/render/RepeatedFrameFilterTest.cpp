#include "engine/render/RepeatedFrameFilter.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/FrameLog.h"

namespace engine {
namespace {

using Changes = std::function<void(Renderer&, Texture& picture, Texture& other)>;

struct Frames : ::testing::Test {
    FrameLog inner;
    RepeatedFrameFilter filter{inner};
    Ptr<Texture> picture = make<FrameLog::Picture>();
    Ptr<Texture> other = make<FrameLog::Picture>();

    // The ground, a picture in a clip and a translucent veil, each changed by `change`.
    void frame(const Changes& change = nullptr) {
        filter.beginFrame();
        filter.fillRect(AffineTransform::identity(), {640, 1136}, {255, 255, 255, 255});
        if (change) change(filter, *picture, *other);
        filter.endFrame();
    }
};

void standard(Renderer& r, Texture& picture) {
    r.pushClip({0, 0, 320, 568});
    r.drawTexture(picture, {0, 0, 8, 8}, AffineTransform::translation(100, 100), {50, 50}, {255, 255, 255, 255});
    r.popClip();
    r.fillRect(AffineTransform::translation(0, 600), {640, 100}, {0, 0, 0, 128});
}

struct Change {
    const char* what;
    Changes second;
    bool presented;
};

class FrameChanges : public Frames, public ::testing::WithParamInterface<Change> {};

TEST_P(FrameChanges, AFrameIsPresentedOnlyWhenItsDrawsDifferFromTheLastPresented) {
    frame([](Renderer& r, Texture& picture, Texture&) { standard(r, picture); });
    frame(GetParam().second);
    ASSERT_EQ(inner.frames.size(), GetParam().presented ? 2u : 1u) << GetParam().what;
    if (GetParam().presented) {
        ASSERT_FALSE(inner.frames[1].empty());
        EXPECT_EQ(inner.frames[1].front(), "fill 0,0 640x1136 a255") << "handed on whole, from its first draw";
    }
}

const AffineTransform kAt100 = AffineTransform::translation(100, 100);
const Rect kWhole{0, 0, 8, 8};
constexpr Color4B kOpaque{255, 255, 255, 255};

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameChanges,
    ::testing::Values(
        Change{"the same draws", [](Renderer& r, Texture& p, Texture&) { standard(r, p); }, false},
        Change{"and beside them a draw moving wholly off the frame",
               [](Renderer& r, Texture& p, Texture&) {
                   standard(r, p);
                   r.drawTexture(p, kWhole, AffineTransform::translation(700.5f, 100), {50, 50}, kOpaque);
               },
               false},
        Change{"the picture moved by a quarter unit",
               [](Renderer& r, Texture& p, Texture&) {
                   r.pushClip({0, 0, 320, 568});
                   r.drawTexture(p, kWhole, AffineTransform::translation(100.25f, 100), {50, 50}, kOpaque);
                   r.popClip();
                   r.fillRect(AffineTransform::translation(0, 600), {640, 100}, {0, 0, 0, 128});
               },
               true},
        Change{"another picture in its place",
               [](Renderer& r, Texture&, Texture& other) { standard(r, other); },
               true},
        Change{"the same picture with new pixels",
               [](Renderer& r, Texture& p, Texture&) {
                   p.pixelsChanged();
                   standard(r, p);
               },
               true},
        Change{"another part of the picture",
               [](Renderer& r, Texture& p, Texture&) {
                   r.pushClip({0, 0, 320, 568});
                   r.drawTexture(p, {0, 0, 4, 8}, kAt100, {50, 50}, kOpaque);
                   r.popClip();
                   r.fillRect(AffineTransform::translation(0, 600), {640, 100}, {0, 0, 0, 128});
               },
               true},
        Change{"the picture added rather than blended",
               [](Renderer& r, Texture& p, Texture&) {
                   r.pushClip({0, 0, 320, 568});
                   r.drawTexture(p, kWhole, kAt100, {50, 50}, kOpaque, BlendMode::Additive);
                   r.popClip();
                   r.fillRect(AffineTransform::translation(0, 600), {640, 100}, {0, 0, 0, 128});
               },
               true},
        Change{"the veil a shade darker",
               [](Renderer& r, Texture& p, Texture&) {
                   r.pushClip({0, 0, 320, 568});
                   r.drawTexture(p, kWhole, kAt100, {50, 50}, kOpaque);
                   r.popClip();
                   r.fillRect(AffineTransform::translation(0, 600), {640, 100}, {0, 0, 0, 129});
               },
               true},
        Change{"the picture out of its clip",
               [](Renderer& r, Texture& p, Texture&) {
                   r.drawTexture(p, kWhole, kAt100, {50, 50}, kOpaque);
                   r.fillRect(AffineTransform::translation(0, 600), {640, 100}, {0, 0, 0, 128});
               },
               true},
        Change{"the veil under the picture",
               [](Renderer& r, Texture& p, Texture&) {
                   r.fillRect(AffineTransform::translation(0, 600), {640, 100}, {0, 0, 0, 128});
                   r.pushClip({0, 0, 320, 568});
                   r.drawTexture(p, kWhole, kAt100, {50, 50}, kOpaque);
                   r.popClip();
               },
               true},
        Change{"the veil gone",
               [](Renderer& r, Texture& p, Texture&) {
                   r.pushClip({0, 0, 320, 568});
                   r.drawTexture(p, kWhole, kAt100, {50, 50}, kOpaque);
                   r.popClip();
               },
               true}));

TEST_F(Frames, AStillFrameIsPresentedOnceAndOnceMoreAfterTheWindowLostIt) {
    for (int i = 0; i < 3; ++i) frame();
    filter.invalidate();
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_EQ(inner.frames.size(), 2u);
    EXPECT_EQ(inner.frames[0], inner.frames[1]);
    EXPECT_EQ(inner.frames[0], (std::vector<std::string>{"fill 0,0 640x1136 a255"}));
}

TEST_F(Frames, DrawsOffTheFrameAreLeftOutOfWhatIsHandedOn) {
    frame([](Renderer& r, Texture& p, Texture&) {
        r.fillRect(AffineTransform::translation(-100, 0), {100, 50}, kOpaque);   // left of it
        r.fillRect(AffineTransform::translation(0, 1136), {50, 10}, kOpaque);    // above it
        r.drawTexture(p, kWhole, AffineTransform::translation(630, 0), {20, 20}, kOpaque);  // half in
    });
    ASSERT_EQ(inner.frames.size(), 1u);
    EXPECT_EQ(inner.frames[0], (std::vector<std::string>{"fill 0,0 640x1136 a255", "texture 630,0"}));
}

// A target drawn into during a frame may be read back before the frame ends: its draws and
// the frame's reach the renderer at once and in order, and the frame after it is presented.
TEST_F(Frames, AFrameThatDrawsIntoATargetIsHandedOnAsItGoes) {
    const Ptr<Texture> target = filter.createTarget(64, 64);
    frame([&](Renderer& r, Texture&, Texture&) {
        r.pushTarget(*target);
        r.fillRect(AffineTransform::translation(1, 2), {3, 4}, kOpaque);
        r.popTarget();
        r.drawTexture(*target, {0, 0, 64, 64}, AffineTransform::translation(5, 6), {64, 64}, kOpaque);
    });
    frame([&](Renderer& r, Texture&, Texture&) {
        r.drawTexture(*target, {0, 0, 64, 64}, AffineTransform::translation(5, 6), {64, 64}, kOpaque);
    });
    frame([&](Renderer& r, Texture&, Texture&) {
        r.drawTexture(*target, {0, 0, 64, 64}, AffineTransform::translation(5, 6), {64, 64}, kOpaque);
    });
    ASSERT_EQ(inner.frames.size(), 2u);
    EXPECT_EQ(inner.frames[0], (std::vector<std::string>{"fill 0,0 640x1136 a255", "pushTarget",
                                                         "fill 1,2 3x4 a255", "popTarget", "texture 5,6"}));
    EXPECT_EQ(inner.frames[1], (std::vector<std::string>{"fill 0,0 640x1136 a255", "texture 5,6"}));
}

// A picture of a node saved between frames, as a result panel saves its board.
TEST_F(Frames, DrawsBetweenFramesGoStraightThrough) {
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
