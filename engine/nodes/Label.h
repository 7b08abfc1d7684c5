#pragma once
// A line (or lines) of text by font name and size, placed by its centre. The text is drawn
// white once and tinted with the node's colour at draw time. A label that changes to a number
// (a score, a clock) places it glyph by glyph from its font's sheet instead, so changing it
// again rasterises nothing; a label that keeps its first text never needs a sheet.

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/GlyphSheet.h"

namespace engine {

class Label : public Node {
public:
    // `size` is the font size in design units.
    static Ptr<Label> create(const std::string& text, const std::string& fontName, float size);
    // A label in `colour` centred at `at` in `parent`, at `z`. The parent holds it.
    static Label* addTo(Node& parent, const std::string& text, const std::string& font, float size, Color3B colour,
                        Vec2 at, int z);

    Label(std::string text, std::string fontName, float size);

    // Renders again only when the text differs; the content size follows the new text.
    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    const std::string& fontName() const { return fontName_; }
    float fontSize() const { return size_; }

    const char* kind() const override { return "label"; }
    std::string text() const override { return text_; }
    void draw(Renderer& renderer, const AffineTransform& toWorld, std::uint8_t displayedOpacity) override;

private:
    void render();
    bool placeFromSheet();

    std::string text_, fontName_;
    float size_;
    // The number's glyphs and their sheet's texture, made once for the label's first number.
    std::shared_ptr<const GlyphSheet> sheet_;
    GlyphSheet::Line line_;
    bool changed_ = false;
    bool onSheet_ = false;
    Ptr<Texture> sheetTexture_;
    // Rendered but not yet a texture: a clock label may change many times before a frame
    // shows it, and only the last text needs uploading.
    std::optional<Image> pending_;
    Ptr<Texture> texture_;
};

}  // namespace engine
