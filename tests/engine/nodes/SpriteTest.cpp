/*
 * Draws sprites from a small white image and reads pixels back to check size, centring, tint and
 * opacity, then covers a missing image and a texture shared between two sprites.
 */
#include "engine/nodes/Sprite.h"

#include "tests/engine/nodes/NodeScene.h"

namespace engine {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255};
// An empty frame reads as opaque black, so this colour means that nothing was drawn at a pixel.
constexpr Color4B kBlack{0, 0, 0, 255};

class SpriteTest : public NodeScene {
protected:
    void SetUp() override {
        NodeScene::SetUp();
        writeImage("box.png", filledImage(30, 20, kWhite));
    }
};

TEST_F(SpriteTest, TakesItsSizeFromTheImageAndSitsOnItsCentre) {
    Ptr<Sprite> sprite = Sprite::create("box.png");
    EXPECT_EQ(sprite->contentSize(), Size(30, 20));
    EXPECT_STREQ(sprite->kind(), "sprite");
    EXPECT_EQ(sprite->image(), "box.png");
    sprite->setPosition(100, 100);
    scene->addChild(sprite.get());

    const Image shot = drawFrame();
    // A 30 by 20 box centred on (100, 100) covers x 85 to 114 and y 90 to 109. The first two
    // pixels are opposite corners just inside, the next two lie one step outside.
    EXPECT_EQ(pixelAt(shot, 85, 90), kWhite);
    EXPECT_EQ(pixelAt(shot, 114, 109), kWhite);
    EXPECT_EQ(pixelAt(shot, 84, 100), kBlack);
    EXPECT_EQ(pixelAt(shot, 100, 110), kBlack);
}

TEST_F(SpriteTest, ColourAndOpacityTintTheImage) {
    Ptr<Sprite> sprite = Sprite::create("box.png");
    sprite->setPosition(100, 100);
    sprite->setColor({255, 0, 0});
    sprite->setOpacity(128);
    scene->addChild(sprite.get());
    // White times red keeps only the red channel, and opacity 128 over black leaves 255 * 128 /
    // 255 = 128. Two levels of rounding are accepted.
    const Color4B p = pixelAt(drawFrame(), 100, 100);
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 0);
}

TEST_F(SpriteTest, AMissingImageGivesAnEmptySpriteThatDrawsNothing) {
    Ptr<Sprite> sprite = Sprite::create("sprite-test-missing.png");
    EXPECT_EQ(sprite->contentSize(), Size());
    // The sprite keeps the name it was asked for even though its size is zero.
    EXPECT_EQ(sprite->image(), "sprite-test-missing.png");
    sprite->setPosition(100, 100);
    scene->addChild(sprite.get());
    EXPECT_EQ(pixelAt(drawFrame(), 100, 100), kBlack);
}

TEST_F(SpriteTest, ASecondSpriteSharesTheFirstOnesTexture) {
    Ptr<Sprite> first = Sprite::create("box.png");
    Ptr<Sprite> copy = Sprite::createWithTexture(first->texture(), "box.png");
    EXPECT_EQ(copy->texture().get(), first->texture().get());
    EXPECT_EQ(copy->contentSize(), Size(30, 20));

    // Setting another texture resizes the sprite to it, from 30 by 20 to 8 by 4.
    copy->setTexture(host->renderer().createTexture(filledImage(8, 4, kWhite)));
    EXPECT_EQ(copy->contentSize(), Size(8, 4));
}

}  // namespace
}  // namespace engine
