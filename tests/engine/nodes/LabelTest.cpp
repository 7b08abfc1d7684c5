/*
 * Checks text labels by measuring them and by reading back the pixels of drawn frames. The fixture
 * gives each test a running 640 by 1136 scene, and a label shows in drawFrame only once it is
 * added to the running scene or to a new one made current. The drawing tests lay a white rectangle
 * under the text, because an empty frame is black, and then count or compare pixels in windows
 * around the label's position.
 */
#include <algorithm>
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextRasterizer.h"
#include "engine/scene/ColorRect.h"
#include "tests/engine/nodes/NodeScene.h"

namespace engine {
namespace {

using LabelTest = NodeScene;

TEST_F(LabelTest, SizeFollowsTheText) {
    Ptr<Label> label = Label::create("1", "Arial-BoldMT", 40);
    EXPECT_STREQ(label->kind(), "label");
    EXPECT_EQ(label->text(), "1");
    const Size one = label->contentSize();
    EXPECT_GT(one.width, 0);
    EXPECT_NEAR(one.height, 46, 4);

    label->setString("1000");
    EXPECT_EQ(label->text(), "1000");
    // Four digits against one: the bound is three widths, not four, which leaves room for rounding
    // and for the spacing around glyphs.
    EXPECT_GT(label->contentSize().width, one.width * 3);
    label->setString("");
    EXPECT_EQ(label->contentSize().width, 0);
}

TEST_F(LabelTest, DrawsInItsColourAroundItsCentre) {
    scene->addChild(ColorRect::create({255, 255, 255, 255}).get());  // the white ground
    Ptr<Label> label = Label::create("MMMM", "arial", 60);
    label->setColor({0, 0, 0});
    label->setPosition(320, 568);
    scene->addChild(label.get());
    const Image shot = drawFrame();

    int dark = 0, coloured = 0;
    const Size s = label->contentSize();
    for (int y = int(568 - s.height / 2); y < int(568 + s.height / 2); ++y)
        for (int x = int(320 - s.width / 2); x < int(320 + s.width / 2); ++x) {
            const Color4B p = pixelAt(shot, x, y);
            dark += p.r < 64;
            // Black text on white may blend only to greys, so a single pixel with unequal
            // channels, such as a tinted edge, fails the test.
            coloured += p.r != p.g || p.g != p.b;
        }
    EXPECT_GT(dark, 500);
    EXPECT_EQ(coloured, 0);
    // Two units past the right edge the ground is still white, so the glyphs stay inside the
    // measured width.
    EXPECT_EQ(pixelAt(shot, int(320 + s.width / 2 + 2), 568), (Color4B{255, 255, 255, 255}));
}

// A number is placed glyph by glyph from its font's sheet; on screen it must look as the
// whole text rasterised at once does, whole scale or not, and follow a new number.
TEST_F(LabelTest, ANumberLooksAsItsRasterisedTextDoes) {
    struct Case {
        const char* text;
        const char* font;
        float size, scale;
    };
    for (const Case c : {Case{"12.345", "arial", 60, 1}, Case{"1:11", "Arial-BoldMT", 50, 1},
                         Case{"0.000", "arial", 150, 1}, Case{"47", "Arial-BoldMT", 50, 1.1f}}) {
        // A new scene per case replaces the running one, so the labels of the case before are not
        // in this frame.
        Ptr<Scene> frame = Scene::create();
        Director::instance().runWithScene(frame.get());
        frame->addChild(ColorRect::create({255, 255, 255, 255}).get());
        // Starts as "9" so that the tested text arrives through setString, the path a changing
        // number takes.
        Ptr<Label> label = Label::create("9", c.font, c.size);
        label->setString(c.text);
        const std::optional<Image> whole = TextRasterizer::shared().renderText(c.text, c.font, c.size);
        ASSERT_TRUE(whole);
        EXPECT_EQ(label->contentSize(), Size(whole->width(), whole->height())) << c.text;
        Ptr<Sprite> reference = Sprite::createWithTexture(host->renderer().createTexture(*whole), "");
        for (Node* n : {static_cast<Node*>(label.get()), static_cast<Node*>(reference.get())}) {
            n->setColor({200, 0, 0});
            n->setScale(c.scale);
            frame->addChild(n);
        }
        // Both centres have the same half-unit fraction and lie 500 apart, so the windows around y
        // 300 and y 800 can be compared pixel by pixel.
        label->setPosition(320, 300.5f);
        reference->setPosition(320, 800.5f);
        const Image shot = drawFrame();
        int differing = 0, worst = 0;
        for (int y = -100; y < 100; ++y)
            for (int x = -320; x < 320; ++x) {
                const Color4B a = pixelAt(shot, 320 + x, 300 + y), b = pixelAt(shot, 320 + x, 800 + y);
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                differing += d > 8;
                worst = std::max(worst, d);
            }
        // At scale 1 at most 8 pixels may differ by more than 8 levels, and none by more than 64.
        // At 1.1 the edges are resampled, so the limits are wider.
        EXPECT_LE(differing, c.scale == 1 ? 8 : 150) << c.text;
        EXPECT_LE(worst, c.scale == 1 ? 64 : 160) << c.text;
    }
}

TEST_F(LabelTest, AddToLeavesItInItsParentAtItsPlaceDepthAndColour) {
    scene->addChild(ColorRect::create({255, 255, 255, 255}).get(), 5);  // a white ground above z 0
    // Depths 0, 5 and 10 put the blue label under the ground and the red one over it, although the
    // ground was added first.
    Label* below = Label::addTo(*scene, "MMMM", "arial", 60, {0, 0, 255}, {320, 300}, 0);
    Label* above = Label::addTo(*scene, "MMMM", "arial", 60, {255, 0, 0}, {320, 568}, 10);
    // addTo hands back a plain pointer and keeps no reference of its own, so the pointer is good
    // only while the parent holds the label.
    EXPECT_EQ(above->referenceCount(), 1) << "only the parent holds it";
    EXPECT_EQ(above->parent(), scene.get());
    EXPECT_EQ(above->fontSize(), 60);

    const Image shot = drawFrame();
    auto countWhere = [&](Vec2 centre, Size size, auto keep) {
        int n = 0;
        for (int y = int(centre.y - size.height / 2); y < int(centre.y + size.height / 2); ++y)
            for (int x = int(centre.x - size.width / 2); x < int(centre.x + size.width / 2); ++x)
                n += keep(pixelAt(shot, x, y));
        return n;
    };
    EXPECT_GT(countWhere({320, 568}, above->contentSize(), [](Color4B p) { return p.r > 128 && p.g < 64; }), 500);
    EXPECT_EQ(countWhere({320, 300}, below->contentSize(), [](Color4B p) { return p.b > 128 && p.r < 64; }), 0)
        << "under the ground";
}

}  // namespace
}  // namespace engine
