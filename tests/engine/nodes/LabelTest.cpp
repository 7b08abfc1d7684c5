#include "engine/nodes/Label.h"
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
            coloured += p.r != p.g || p.g != p.b;
        }
    EXPECT_GT(dark, 500);
    EXPECT_EQ(coloured, 0);
    EXPECT_EQ(pixelAt(shot, int(320 + s.width / 2 + 2), 568), (Color4B{255, 255, 255, 255}));
}

TEST_F(LabelTest, AddToLeavesItInItsParentAtItsPlaceDepthAndColour) {
    scene->addChild(ColorRect::create({255, 255, 255, 255}).get(), 5);  // a white ground above z 0
    Label* below = Label::addTo(*scene, "MMMM", "arial", 60, {0, 0, 255}, {320, 300}, 0);
    Label* above = Label::addTo(*scene, "MMMM", "arial", 60, {255, 0, 0}, {320, 568}, 10);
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
