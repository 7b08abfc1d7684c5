/*
 * Renders a single node to a PNG file and reads the file back to check its size, placement and
 * transparency, and also checks what happens when the file exists already or its folder doesn't.
 */
#include "engine/nodes/Screenshot.h"

#include <fstream>
#include <iterator>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "tests/engine/nodes/NodeScene.h"

namespace engine {
namespace {

// Holds a blue 20 by 20 sprite inside a shifted layer. The base class builds its host and scene
// before the layer member is created.
class ScreenshotTest : public NodeScene {
protected:
    void SetUp() override {
        NodeScene::SetUp();
        writeImage("box.png", filledImage(20, 20, {0, 0, 255, 255}));
        // A sprite in a layer that the scene has moved: the shot keeps both placements.
        layer->setPosition(50, 0);
        scene->addChild(layer.get());
        Ptr<Sprite> sprite = Sprite::create("box.png");
        sprite->setPosition(100, 100);
        layer->addChild(sprite.get());
    }
    Ptr<Layer> layer = Layer::create();
};

TEST_F(ScreenshotTest, WritesTheNodeAsPlacedInTheScene) {
    const std::filesystem::path file = folder / "screenshot.png";
    ASSERT_TRUE(renderNodeToPng(*layer, file));

    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // Decoding the bytes from disk checks the file itself.
    const std::optional<Image> shot = Image::decode(bytes);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 640);
    EXPECT_EQ(shot->height(), 1136);
    // Layer offset 50 plus sprite position 100 puts the centre at x 150, so the box covers 140 to
    // 159. Had the layer's offset been lost, it would lie at x 100, which the next check finds
    // empty.
    EXPECT_EQ(pixelAt(*shot, 150, 100), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(*shot, 100, 100).a, 0);  // nothing else was drawn: transparent
}

TEST_F(ScreenshotTest, ReplacesAnEarlierShot) {
    const std::filesystem::path file = folder / "screenshot.png";
    // The old content is not a PNG, so a successful decode shows that it was replaced.
    writeFile("screenshot.png", "an old shot");
    ASSERT_TRUE(renderNodeToPng(*layer, file));
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(Image::decode(bytes));
}

TEST_F(ScreenshotTest, AMissingFolderFailsCleanly) {
    const std::filesystem::path file = folder / "gone" / "screenshot.png";
    // The call reports failure through its result and does not create the missing folder.
    EXPECT_FALSE(renderNodeToPng(*layer, file));
    EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
    // The frame after a failed shot draws as usual.
    EXPECT_EQ(pixelAt(drawFrame(), 150, 100), (Color4B{0, 0, 255, 255}));
}

}  // namespace
}  // namespace engine
