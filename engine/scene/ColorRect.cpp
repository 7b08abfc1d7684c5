/*
 * Fills the node's content area with one colour through the renderer, the colour's alpha serving
 * as the node's opacity.
 */
#include "engine/scene/ColorRect.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

ColorRect::ColorRect(Color4B color, Size size) {
    // Both sides must be zero to get the window's size; 0 by 5 stays.
    if (size.width == 0 && size.height == 0) size = Director::instance().winSize();
    setContentSize(size);
    setColor(color.rgb());
    setOpacity(color.a);
}

void ColorRect::draw(Renderer& renderer, const AffineTransform& toWorld, std::uint8_t displayedOpacity) {
    const Color3B c = color();
    renderer.fillRect(toWorld, contentSize(), {c.r, c.g, c.b, displayedOpacity});
}

}  // namespace engine
