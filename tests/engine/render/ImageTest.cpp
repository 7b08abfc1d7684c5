/*
 * Checks that Image writes and reads PNG content and refuses everything else. Pictures built in
 * memory are saved into a temporary folder, read back as raw bytes and handed to Image::decode,
 * whose result, size, pixels or problem text is then compared. Inputs that claim huge sizes are
 * decoded in a child process under a memory cap, so a runaway allocation fails one expectation
 * rather than ending the test run.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "tests/engine/render/Pixels.h"
#include "tests/support/MemoryCap.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// A file that cannot be opened yields an empty vector, not an error, so callers assert the save
// first or check something that empty input would not satisfy.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Three columns in three colours, the last one half transparent.
Image stripes() {
    Image image(3, 2);
    // Blue stays 255 beside alpha 128: if saving multiplied colour by alpha, the last column would
    // come back as 128 and the pixel comparison would fail.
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
    // Guards the index below, and asks for more than the eight signature bytes.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');  // a PNG signature, not some other format
    const std::optional<Image> decoded = Image::decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 3);
    EXPECT_EQ(decoded->height(), 2);
    // Given both ends, std::equal also compares lengths, so missing or surplus pixels fail too.
    EXPECT_TRUE(std::equal(original.pixels().begin(), original.pixels().end(), decoded->pixels().begin(),
                           decoded->pixels().end()));
}

TEST(Image, BrokenFilesDoNotDecode) {
    TempFolder folder;
    ASSERT_TRUE(filledImage(64, 64, {1, 2, 3, 255}).savePng(folder / "good.png"));
    const std::vector<std::uint8_t> good = readBytes(folder / "good.png");
    const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    // Eight bytes are the PNG signature alone, with no header chunk to give a size.
    const std::vector<std::uint8_t> headerOnly(good.begin(), good.begin() + 8);
    const std::string text = "this is not an image at all, just some words";
    const std::vector<std::uint8_t> garbage(text.begin(), text.end());

    struct Case {
        const char* name;
        // The {} of the empty case makes a temporary vector that lives as long as cases only
        // because this is brace-initialised aggregate; a constructor taking the reference would
        // leave it dangling.
        const std::vector<std::uint8_t>& bytes;
    } cases[] = {{"truncated", truncated}, {"header only", headerOnly}, {"garbage", garbage}, {"empty", {}}};
    for (const Case& c : cases) EXPECT_FALSE(Image::decode(c.bytes)) << c.name;
}

// A header is believed only up to 4096 pixels a side: the pixels it claims are allocated
// before one is read (65535 x 65535 got the process killed), so these run capped.
TEST(Image, RefusesAHeaderClaimingMoreThan4096OnASide) {
    TempFolder folder;
    // One past the limit on one side and 1 on the other: with so few pixels, only a check of each
    // side by itself refuses both.
    ASSERT_TRUE(filledImage(4097, 1, {1, 2, 3, 255}).savePng(folder / "wide.png"));
    ASSERT_TRUE(filledImage(1, 4097, {1, 2, 3, 255}).savePng(folder / "tall.png"));
    struct Case {
        std::filesystem::path file;
        std::string problem;
    } cases[] = {
        {STACCATO_FUZZ_CORPUS "/image/claims-30000x30000.png", "30000 x 30000, over 4096 on a side"},
        {STACCATO_FUZZ_CORPUS "/image/claims-65535x65535.png", "65535 x 65535, over 4096 on a side"},
        {folder / "wide.png", "4097 x 1, over 4096 on a side"},
        {folder / "tall.png", "1 x 4097, over 4096 on a side"},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = readBytes(c.file);
        capInFreshProcess();
        // The child reports through its exit code and stderr: 0 means refused, and the problem
        // text must match there as a pattern. Death by a signal is not an exit with code 0, so it
        // fails as well.
        EXPECT_EXIT(
            {
                capMemory();
                std::string problem;
                const bool refused = !Image::decode(bytes, &problem);
                std::fprintf(stderr, "%s\n", problem.c_str());
                std::exit(refused ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), c.problem)
            << c.file;
    }
}

TEST(Image, DecodesUpTo4096OnASideAndOnlyPng) {
    TempFolder folder;
    // Exactly 4096 must pass, which with the 4097 cases pins the limit as inclusive.
    ASSERT_TRUE(filledImage(4096, 2, {1, 2, 3, 255}).savePng(folder / "widest.png"));
    const std::optional<Image> widest = Image::decode(readBytes(folder / "widest.png"));
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->width(), 4096);

    // A BMP: a picture, but not a format of our content.
    const Image pixel = filledImage(1, 1, {1, 2, 3, 255});
    // SDL wants a mutable pointer but borrows the pixels without copying, so pixel has to outlive
    // the surface; freeing the surface leaves them alone.
    auto* bytes = const_cast<std::uint8_t*>(pixel.pixels().data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes, 1, 1, 32, 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    ASSERT_EQ(SDL_SaveBMP(surface, (folder / "pixel.bmp").c_str()), 0);
    SDL_FreeSurface(surface);
    std::string problem;
    EXPECT_FALSE(Image::decode(readBytes(folder / "pixel.bmp"), &problem));
    EXPECT_EQ(problem, "not a PNG");
}

TEST(Image, SavingIntoAMissingFolderFailsWithoutAFile) {
    TempFolder folder;
    const std::filesystem::path target = folder / "no-such-folder" / "shot.png";
    EXPECT_FALSE(stripes().savePng(target));
    // Looking for the parent shows that savePng did not create the folder either.
    EXPECT_FALSE(std::filesystem::exists(target.parent_path()));
}

TEST(Image, AnEmptyImageIsNotSaved) {
    TempFolder folder;
    // Width 0 leaves no pixels whatever the height.
    EXPECT_FALSE(Image(0, 10).savePng(folder / "empty.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.png"));
}

}  // namespace
}  // namespace engine
