/*
 * Draws labels from a made-up digit sheet and checks their size and the pixels of the frame. Each
 * character takes one cell, chosen by its distance from the first character given to create, and
 * sampling the middle of a cell tells which digit was drawn there.
 */
#include "engine/nodes/AtlasLabel.h"
#include "tests/engine/nodes/NodeScene.h"

namespace engine {
namespace {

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
                // Cell 0 gets 10, cell 3 gets 70 and cell 9 gets 190, so no two digits look alike
                // and none matches the black background.
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(20 * (x / 64) + 10);
                p[3] = 255;
            }
        writeImage("numbers.png", sheet);
    }
    // Repeats the formula of SetUp and must change with it: '5' gives 110.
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
    // The samples fall at x = 256, 320 and 384, the middles of the three cells. The one at 222
    // lies just left of the label and must stay black.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pixelAt(shot, 224 + 64 * i + 32, 500).r, grey(shown[i])) << "cell " << i;
    EXPECT_EQ(pixelAt(shot, 222, 500).r, 0);

    label->setString("12");
    EXPECT_EQ(label->contentSize(), Size(128, 86));
}

// ':' comes right after '9' in ASCII, so its cell would be number 10 on a sheet that ends at 9. It
// draws nothing but keeps its 64 pixels, so the width is 192 and '2' stays in the third place.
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
