#pragma once
// Numbers drawn from a glyph sheet: glyph i (character firstChar + i) is the i-th cell of
// glyphWidth x glyphHeight, counted left to right and then down the rows. Placed by its
// centre.

#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class AtlasLabel : public Node {
public:
    static Ptr<AtlasLabel> create(const std::string& text, const std::string& sheetName, int glyphWidth,
                                  int glyphHeight, char firstChar);

    AtlasLabel(std::string text, std::string sheetName, int glyphWidth, int glyphHeight, char firstChar);

    // The content size is one cell per character, whether or not the sheet has its glyph.
    void setString(const std::string& text);

    const char* kind() const override { return "atlas"; }
    std::string text() const override { return text_; }
    std::string image() const override { return sheetName_; }
    void draw(Renderer& renderer, const AffineTransform& toWorld, std::uint8_t displayedOpacity) override;

private:
    std::string text_, sheetName_;
    int glyphWidth_, glyphHeight_;
    char firstChar_;
    Ptr<Texture> sheet_;
    bool sheetLoaded_ = false;
};

}  // namespace engine
