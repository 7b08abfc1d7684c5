#include "engine/nodes/AtlasLabel.h"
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

// The game's number sheet: "0" to "9" side by side, 64 x 86 each. Each glyph here is a block
// of its own grey, so the frame shows which cell was drawn where.
class AtlasLabelTest : public NodeScene {
protected:
    void SetUp() override {
        NodeScene::SetUp();
        Image sheet(640, 86);
        for (int y = 0; y < 86; ++y)
            for (int x = 0; x < 640; ++x) {
                std::uint8_t* p = sheet.at(x, y);
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(20 * (x / 64) + 10);
                p[3] = 255;
            }
        writeImage("numbers.png", sheet);
    }
    static std::uint8_t grey(char digit) { return static_cast<std::uint8_t>(20 * (digit - '0') + 10); }
};

TEST_F(AtlasLabelTest, OneCellPerCharacterFromTheSheet) {
    Ptr<AtlasLabel> label = AtlasLabel::create("305", "numbers.png", 64, 86, '0');
    EXPECT_STREQ(label->kind(), "atlas");
    EXPECT_EQ(label->text(), "305");
    EXPECT_EQ(label->contentSize(), Size(192, 86));
    label->setPosition(320, 500);  // spans 224..416
    scene->addChild(label.get());

    const Image shot = drawFrame();
    const char* shown = "305";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pixelAt(shot, 224 + 64 * i + 32, 500).r, grey(shown[i])) << "cell " << i;
    EXPECT_EQ(pixelAt(shot, 222, 500).r, 0);

    label->setString("12");
    EXPECT_EQ(label->contentSize(), Size(128, 86));
}

TEST_F(AtlasLabelTest, CharactersOutsideTheSheetLeaveAGap) {
    Ptr<AtlasLabel> label = AtlasLabel::create("1:2", "numbers.png", 64, 86, '0');
    EXPECT_EQ(label->contentSize(), Size(192, 86));
    label->setPosition(320, 500);
    scene->addChild(label.get());
    const Image shot = drawFrame();
    EXPECT_EQ(pixelAt(shot, 224 + 32, 500).r, grey('1'));
    EXPECT_EQ(pixelAt(shot, 288 + 32, 500).r, 0);
    EXPECT_EQ(pixelAt(shot, 352 + 32, 500).r, grey('2'));
}

}  // namespace
}  // namespace engine
