/*
 * Draws a string as cells cut from one texture, one cell per byte. The constructor and setString
 * settle the text and content size without needing the sheet; the first draw loads it by name and
 * later draws reuse it.
 */
#include "engine/nodes/AtlasLabel.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

Ptr<AtlasLabel> AtlasLabel::create(const std::string& text, const std::string& sheetName, int glyphWidth,
                                   int glyphHeight, char firstChar) {
    return make<AtlasLabel>(text, sheetName, glyphWidth, glyphHeight, firstChar);
}

AtlasLabel::AtlasLabel(std::string text, std::string sheetName, int glyphWidth, int glyphHeight, char firstChar)
    : sheetName_(std::move(sheetName)),
      glyphWidth_(std::max(0, glyphWidth)),
      glyphHeight_(std::max(0, glyphHeight)),
      firstChar_(firstChar) {
    setString(text);
}

void AtlasLabel::setString(const std::string& text) {
    text_ = text;
    setContentSize({static_cast<float>(text_.size()) * glyphWidth_, static_cast<float>(glyphHeight_)});
}

void AtlasLabel::draw(Renderer& renderer, const AffineTransform& toWorld, std::uint8_t displayedOpacity) {
    // The flag is set whatever loadTexture returns, so a null result is not asked for again every
    // frame.
    if (!sheetLoaded_) {
        sheet_ = renderer.loadTexture(sheetName_);
        sheetLoaded_ = true;
    }
    // A zero cell size, which the constructor also makes of a negative one, would divide by zero
    // below.
    if (!sheet_ || glyphWidth_ == 0 || glyphHeight_ == 0) return;
    const int columns = sheet_->width() / glyphWidth_;
    const int rows = sheet_->height() / glyphHeight_;
    const Color3B c = color();
    const Color4B tint{c.r, c.g, c.b, displayedOpacity};
    const Size cell(glyphWidth_, glyphHeight_);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        const int glyph = static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(firstChar_);
        if (glyph < 0 || columns == 0 || glyph >= columns * rows) continue;  // a gap, as a space would be
        // With 10 columns of 16 x 20 cells, glyph 13 falls in column 3, row 1, so its source
        // starts at (48, 20).
        const Rect source(glyph % columns * glyphWidth_, glyph / columns * glyphHeight_, glyphWidth_, glyphHeight_);
        renderer.drawTexture(*sheet_, source, toWorld * AffineTransform::translation(i * cell.width, 0), cell, tint);
    }
}

}  // namespace engine
