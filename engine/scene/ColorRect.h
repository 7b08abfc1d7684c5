#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

// A solid-colour rectangle, placed by its lower-left corner, turning and scaling about its
// centre. Tiles, rows, panels and lines are all of this kind.
class ColorRect : public Layer {
public:
    static Ptr<ColorRect> create(Color4B color, float width, float height) {
        return make<ColorRect>(color, Size{width, height});
    }
    static Ptr<ColorRect> create(Color4B color) { return make<ColorRect>(color, Size{}); }
    ColorRect(Color4B color, Size size);

    const char* kind() const override { return "color"; }
    void draw(Renderer& renderer, const AffineTransform& toWorld, std::uint8_t displayedOpacity) override;
};

}  // namespace engine
