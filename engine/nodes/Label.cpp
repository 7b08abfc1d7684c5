/*
 * Shows text either as one rasterised image or as glyphs placed from a sheet, with render choosing
 * between them. The constructor and setString both go through render, which sets the content size
 * at once, while textures wait for draw, where a renderer is at hand.
 */
#include "engine/nodes/Label.h"

#include "engine/render/Renderer.h"
#include "engine/text/TextRasterizer.h"

namespace engine {

Ptr<Label> Label::create(const std::string& text, const std::string& fontName, float size) {
    return make<Label>(text, fontName, size);
}

Label* Label::addTo(Node& parent, const std::string& text, const std::string& font, float size, Color3B colour,
                    Vec2 at, int z) {
    Ptr<Label> label = create(text, font, size);
    label->setColor(colour);
    label->setPosition(at);
    parent.addChild(label.get(), z);
    return label.get();
}

Label::Label(std::string text, std::string fontName, float size)
    : text_(std::move(text)), fontName_(std::move(fontName)), size_(size) {
    render();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    changed_ = true;
    render();
}

void Label::render() {
    texture_.reset();
    pending_.reset();
    // changed_ is still false when the constructor calls this, so the first text is rasterised
    // whole. Later texts try the sheet first and fall back to rasterising if it can't place them.
    onSheet_ = changed_ && placeFromSheet();
    if (onSheet_) {
        setContentSize(line_.size);
        return;
    }
    pending_ = TextRasterizer::shared().renderText(text_, fontName_, size_);
    setContentSize(pending_ ? Size(pending_->width(), pending_->height()) : Size());
    // The size was taken first, so an image of zero width still gives the label its height but is
    // never uploaded.
    if (pending_ && pending_->width() == 0) pending_.reset();
}

bool Label::placeFromSheet() {
    if (!GlyphSheet::covers(text_)) return false;
    // Font and size never change after construction, so one sheet serves every later text.
    if (!sheet_) sheet_ = TextRasterizer::shared().glyphSheet(fontName_, size_);
    return sheet_ && sheet_->layout(text_, line_);
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld, std::uint8_t displayedOpacity) {
    const Color3B c = color();
    const Color4B tint{c.r, c.g, c.b, displayedOpacity};
    if (onSheet_) {
        // render leaves this texture alone, so later numbers reuse it without another upload.
        if (!sheetTexture_) sheetTexture_ = renderer.createTexture(sheet_->image());
        if (!sheetTexture_) return;
        for (const GlyphSheet::Placed& g : line_.glyphs)
            renderer.drawTexture(*sheetTexture_, g.source, toWorld * AffineTransform::translation(g.x, 0), g.source.size,
                                 tint);
        return;
    }
    if (pending_) {
        texture_ = renderer.createTexture(*pending_);
        pending_.reset();
    }
    if (!texture_) return;
    const Rect whole(0, 0, texture_->width(), texture_->height());
    renderer.drawTexture(*texture_, whole, toWorld, contentSize(), tint);
}

}  // namespace engine
