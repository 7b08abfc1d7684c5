/*
 * Holds the glyph sheet to the rasteriser's own output. The sheet lays a number out as glyph
 * rectangles with x positions, compose() copies them into an image, and the alpha of that image is
 * compared pixel by pixel with renderText() for the same text, font and size. Text the sheet
 * cannot lay out must be refused without touching the caller's line.
 */
#include "engine/text/GlyphSheet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/text/TextRasterizer.h"

namespace engine {
namespace {

// A line laid out from the sheet, put together the way the rasteriser puts its glyphs.
Image compose(const GlyphSheet& sheet, const GlyphSheet::Line& line) {
    Image image(static_cast<int>(line.size.width), static_cast<int>(line.size.height));
    for (const GlyphSheet::Placed& g : line.glyphs)
        for (int y = 0; y < static_cast<int>(g.source.size.height); ++y)
            for (int x = 0; x < static_cast<int>(g.source.size.width); ++x) {
                // Only the column is offset by the source rectangle: glyphs are read from the
                // sheet's top row down.
                const std::uint8_t* from = sheet.image().at(static_cast<int>(g.source.minX()) + x, y);
                std::uint8_t* to = image.at(static_cast<int>(g.x) + x, y);
                // The stronger coverage wins where boxes overlap, so the empty edge of a later
                // glyph does not wipe out an earlier one: 0 over 200 leaves 200. Only alpha is
                // written, as only alpha is compared.
                to[3] = std::max(to[3], from[3]);
            }
    return image;
}

struct Case {
    const char* font;
    float size;
};

class GlyphSheetTest : public ::testing::TestWithParam<Case> {};

// The numbers the game shows, kerned pairs ("11") and glyphs whose boxes touch ("44") among
// them: the same box as the rasteriser's, and the same coverage but for a few pixels where
// two glyphs overlap.
TEST_P(GlyphSheetTest, LaysNumbersOutAsTheRasteriserDraws) {
    const Case c = GetParam();
    const auto sheet = TextRasterizer::shared().glyphSheet(c.font, c.size);
    ASSERT_TRUE(sheet);
    for (const char* text : {"0", "12.345", "59.999", "1:11", "111", "11.111", "-5", "+1", "44", "1234567890", "60.011"}) {
        GlyphSheet::Line line;
        ASSERT_TRUE(sheet->layout(text, line)) << text;
        const std::optional<Image> expected = TextRasterizer::shared().renderText(text, c.font, c.size);
        ASSERT_TRUE(expected);
        // This has to stop the test on a mismatch, because the loops below index the expected
        // image with the bounds of the composed one.
        ASSERT_EQ(line.size, Size(expected->width(), expected->height())) << text;
        const Image got = compose(*sheet, line);
        int differing = 0, worst = 0;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x) {
                // The alpha bytes are widened to int before the subtraction, so 10 - 30 is -20 and
                // not a wrapped byte.
                const int d = std::abs(got.at(x, y)[3] - expected->at(x, y)[3]);
                differing += d != 0;
                worst = std::max(worst, d);
            }
        // Up to 8 pixels may differ, and none by more than 64 out of 255.
        EXPECT_LE(differing, 8) << text;
        EXPECT_LE(worst, 64) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, GlyphSheetTest,
                         ::testing::Values(Case{"Arial-BoldMT", 50}, Case{"Arial-BoldMT", 100}, Case{"arial", 29},
                                           Case{"arial", 60}, Case{"arial", 150}));

TEST(GlyphSheet, TextWithOtherCharactersIsLeftToTheRasteriser) {
    const auto sheet = TextRasterizer::shared().glyphSheet("arial", 50);
    ASSERT_TRUE(sheet);
    GlyphSheet::Line line;
    ASSERT_TRUE(sheet->layout("12", line));
    EXPECT_FALSE(sheet->layout("12 m", line));
    // The foreign character comes last in the text above and first in this one. Neither may leave
    // a trace, so the line still holds the two glyphs of "12".
    EXPECT_FALSE(sheet->layout("一2", line));
    EXPECT_EQ(line.glyphs.size(), 2u) << "left as it was";
    // Empty text is a success, unlike the refusals above: no width, but the full height of a line.
    EXPECT_TRUE(sheet->layout("", line));
    EXPECT_EQ(line.size.width, 0);
    EXPECT_EQ(line.size.height, TextRasterizer::shared().renderText("", "arial", 50)->height());
}

}  // namespace
}  // namespace engine
