/*
 * Checks rendered text by measuring its ink, since exact pixels depend on the font found. render()
 * draws through the shared rasteriser, and inkIn() reduces the image to a bounding box, a count of
 * covered pixels and whether any of them is not white. The tests then compare those figures with
 * known font proportions or with another rendering.
 */
#include "engine/text/TextRasterizer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The box around every pixel with any coverage.
struct Ink {
    // The box starts inside out, so the first covered pixel sets all four sides. Without any ink
    // width() is -1 - 2^30 + 1, a large negative number, so look at pixels first.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1, pixels = 0;
    bool nonWhite = false;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// Rows run from fromRow up to but not including toRow; a negative toRow stands for the image's
// height.
Ink inkIn(const Image& image, int fromRow = 0, int toRow = -1) {
    Ink ink;
    if (toRow < 0) toRow = image.height();
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const std::uint8_t* p = image.at(x, y);
            // The colour of a pixel without coverage does not count towards nonWhite.
            if (p[3] == 0) continue;
            ++ink.pixels;
            ink.nonWhite |= p[0] != 255 || p[1] != 255 || p[2] != 255;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

class TextRasterizerTest : public ::testing::Test {
protected:
    Image render(std::string_view text, const std::string& font, float size) {
        std::optional<Image> image = TextRasterizer::shared().renderText(text, font, size);
        // ASSERT cannot be used in a function that returns a value, so a failure is recorded and
        // an empty image lets the test go on.
        EXPECT_TRUE(image) << text;
        return image ? *image : Image();
    }
};

TEST_F(TextRasterizerTest, TextIsWhiteCoverageInAlpha) {
    const Image image = render("Start", "Arial-BoldMT", 40);
    const Ink ink = inkIn(image);
    EXPECT_GT(ink.pixels, 200);
    EXPECT_FALSE(ink.nonWhite);
    EXPECT_NEAR(image.height(), 46, 4);  // a 40-pixel Arial line
}

TEST_F(TextRasterizerTest, ChineseInAnArialLabelComesOutInTheChineseFont) {
    const Image image = render("经典模式", "arial", 40);
    const Ink ink = inkIn(image);
    // Four full-width glyphs, not four narrow "missing glyph" boxes.
    EXPECT_NEAR(image.width(), 160, 12);
    EXPECT_GT(ink.pixels, 1000);
    EXPECT_GT(ink.height(), 25);
}

TEST_F(TextRasterizerTest, SizeIsInPixels) {
    const Ink small = inkIn(render("H", "arial", 20));
    const Ink large = inkIn(render("H", "arial", 80));
    // Arial's capital height is 0.716 em.
    EXPECT_NEAR(small.height(), 14, 2);
    // 0.716 times 80 is 57.3, as 0.716 times 20 is 14.3 for the small one; the tolerance allows
    // for rounding to whole pixels.
    EXPECT_NEAR(large.height(), 57, 3);
}

TEST_F(TextRasterizerTest, BoldIsWiderThanRegular) {
    EXPECT_GT(render("Best Score", "Arial-BoldMT", 30).width(), render("Best Score", "arial", 30).width());
}

TEST_F(TextRasterizerTest, LinesStackAndCentre) {
    const Image one = render("WWWW", "arial", 30);
    const Image two = render("i\nWWWW", "arial", 30);
    EXPECT_EQ(two.width(), one.width());
    EXPECT_GT(two.height(), one.height() * 3 / 2);
    // The scan stops 4 rows short of one line's height to keep the ink of the second line out.
    const Ink firstLine = inkIn(two, 0, one.height() - 4);
    EXPECT_GT(firstLine.pixels, 0);
    // The wider "WWWW" sets the image width, so the middle of the "i" must lie at the middle of
    // the image.
    EXPECT_NEAR((firstLine.left + firstLine.right) / 2.0, two.width() / 2.0, 3);
}

TEST_F(TextRasterizerTest, EmptyTextHasNoWidthButALineOfHeight) {
    const Image image = render("", "arial", 30);
    EXPECT_EQ(image.width(), 0);
    EXPECT_GT(image.height(), 0);
}

TEST_F(TextRasterizerTest, MalformedUtf8DoesNotStopTheRest) {
    // The literal is split because "c" and "d" are hex digits and would be read as part of the
    // \xfe escape. The bytes FF and FE occur nowhere in valid UTF-8.
    const Image image = render("ab\xff\xfe" "cd", "arial", 30);
    EXPECT_GT(inkIn(image).pixels, 0);
}

}  // namespace
}  // namespace engine
