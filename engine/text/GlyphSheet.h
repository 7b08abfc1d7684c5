#pragma once
// The glyphs of a few characters in one font and size, each rasterised once and kept side by
// side in one image, and the layout of a line of them. A clock or a score that changes every
// tick is then placed from the sheet instead of being rasterised again.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

class GlyphSheet {
public:
    // The characters a sheet is made for: what numbers, clocks and their signs are written with.
    static constexpr std::string_view kCharacters = "0123456789.:-+";

    struct Glyph {
        char character;
        Image image;  // the character alone, as the rasteriser draws a line of it
        int left;     // where the image's left edge lies from the pen, in pixels
        int advance;  // how far the pen then moves, in pixels
    };
    // `kerning(a, b)` is the pen's extra move between a and b, in 1/64 pixels. Every image
    // must have the same height: one line's.
    GlyphSheet(std::vector<Glyph> glyphs, std::vector<std::int32_t> kerning);

    struct Placed {
        Rect source;  // in the sheet, pixels, y down from its top row
        float x;      // the image's left edge in the line's box, pixels
    };
    struct Line {
        std::vector<Placed> glyphs;
        Size size;  // the box the rasteriser's image of the same line would have
    };

    // False when the text has a character the sheet lacks; `line` is then left as it was.
    bool layout(std::string_view text, Line& line) const;

    const Image& image() const { return image_; }
    static bool covers(std::string_view text);

private:
    static constexpr int kNone = -1;
    std::array<int, 128> index_;  // by character: its glyph, or kNone
    std::vector<Rect> sources_;
    std::vector<int> left_, advance_;
    std::vector<std::int32_t> kerning_;  // glyph count squared, in 1/64 pixels
    Image image_;
};

}  // namespace engine
