/*
 * Packs glyph images left to right into one image and places lines of text from it. The
 * constructor fills tables that share one glyph order, and layout() reaches them through index_.
 * Layout leaves the sheet unchanged, so one sheet serves many lines.
 */
#include "engine/text/GlyphSheet.h"

#include <algorithm>
#include <cstring>

namespace engine {

GlyphSheet::GlyphSheet(std::vector<Glyph> glyphs, std::vector<std::int32_t> kerning) : kerning_(std::move(kerning)) {
    index_.fill(kNone);
    int width = 0, height = 0;
    for (const Glyph& g : glyphs) {
        width += g.image.width();
        height = std::max(height, g.image.height());
    }
    image_ = Image(width, height);
    int x = 0;
    for (const Glyph& g : glyphs) {
        index_[static_cast<unsigned char>(g.character) & 127] = static_cast<int>(sources_.size());
        sources_.push_back({static_cast<float>(x), 0, static_cast<float>(g.image.width()),
                            static_cast<float>(g.image.height())});
        left_.push_back(g.left);
        advance_.push_back(g.advance);
        for (int y = 0; y < g.image.height(); ++y)
            std::memcpy(image_.at(x, y), g.image.at(0, y), static_cast<std::size_t>(g.image.width()) * 4);
        x += g.image.width();
    }
    // A short list is padded with zeros, so layout() can index any pair without a bounds check.
    kerning_.resize(sources_.size() * sources_.size(), 0);
}

bool GlyphSheet::covers(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return kCharacters.find(c) != std::string_view::npos; });
}

// The rasteriser's rule: the pen moves in 1/64 pixels, each glyph stands at the whole pixel
// the pen has reached, and the box spans every glyph's image.
bool GlyphSheet::layout(std::string_view text, Line& line) const {
    // The range test comes first because index_ has only 128 entries.
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 127 || index_[static_cast<unsigned char>(c)] == kNone) return false;
    line.glyphs.clear();
    const std::size_t n = sources_.size();
    std::int64_t pen = 0;
    float lowest = 0, highest = 0;
    int previous = kNone;
    for (const char c : text) {
        const int i = index_[static_cast<unsigned char>(c)];
        if (previous != kNone) pen += kerning_[previous * n + i];
        // The shift rounds down: after an advance of 10, a kerning of -20 leaves the pen at 620,
        // so the next glyph stands at 9 plus its left offset.
        const float x = static_cast<float>((pen >> 6) + left_[i]);
        if (line.glyphs.empty() || x < lowest) lowest = x;
        if (line.glyphs.empty() || x + sources_[i].size.width > highest) highest = x + sources_[i].size.width;
        line.glyphs.push_back({sources_[i], x});
        pen += std::int64_t{advance_[i]} * 64;
        previous = i;
    }
    // Left edges at -2 and 8 become 0 and 10, so no glyph starts outside the box.
    for (Placed& p : line.glyphs) p.x -= lowest;
    line.size = {highest - lowest, static_cast<float>(image_.height())};
    return true;
}

}  // namespace engine
