#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/engine/render/Pixels.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Three columns in three colours, the last one half transparent.
Image stripes() {
    Image image(3, 2);
    const Color4B colours[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = colours[x].r, p[1] = colours[x].g, p[2] = colours[x].b, p[3] = colours[x].a;
        }
    return image;
}

TEST(Image, SavedPngDecodesToTheSamePixels) {
    TempFolder folder;
    const Image original = stripes();
    ASSERT_TRUE(original.savePng(folder / "stripes.png"));

    const std::vector<std::uint8_t> bytes = readBytes(folder / "stripes.png");
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');  // a PNG signature, not some other format
    const std::optional<Image> decoded = Image::decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 3);
    EXPECT_EQ(decoded->height(), 2);
    EXPECT_TRUE(std::equal(original.pixels().begin(), original.pixels().end(), decoded->pixels().begin(),
                           decoded->pixels().end()));
}

TEST(Image, BrokenFilesDoNotDecode) {
    TempFolder folder;
    ASSERT_TRUE(filledImage(64, 64, {1, 2, 3, 255}).savePng(folder / "good.png"));
    const std::vector<std::uint8_t> good = readBytes(folder / "good.png");
    const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    const std::vector<std::uint8_t> headerOnly(good.begin(), good.begin() + 8);
    const std::string text = "this is not an image at all, just some words";
    const std::vector<std::uint8_t> garbage(text.begin(), text.end());

    struct Case {
        const char* name;
        const std::vector<std::uint8_t>& bytes;
    } cases[] = {{"truncated", truncated}, {"header only", headerOnly}, {"garbage", garbage}, {"empty", {}}};
    for (const Case& c : cases) EXPECT_FALSE(Image::decode(c.bytes)) << c.name;
}

TEST(Image, SavingIntoAMissingFolderFailsWithoutAFile) {
    TempFolder folder;
    const std::filesystem::path target = folder / "no-such-folder" / "shot.png";
    EXPECT_FALSE(stripes().savePng(target));
    EXPECT_FALSE(std::filesystem::exists(target.parent_path()));
}

TEST(Image, AnEmptyImageIsNotSaved) {
    TempFolder folder;
    EXPECT_FALSE(Image(0, 10).savePng(folder / "empty.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.png"));
}

}  // namespace
}  // namespace engine
