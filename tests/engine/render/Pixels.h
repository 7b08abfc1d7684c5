#pragma once
// Reading a frame in design coordinates: y counts up from the bottom row.

#include <optional>
#include <ostream>

#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

inline Color4B pixelAt(const Image& image, int x, int yUp) {
    const std::uint8_t* p = image.at(x, image.height() - 1 - yUp);
    return {p[0], p[1], p[2], p[3]};
}

inline std::ostream& operator<<(std::ostream& os, const Color4B& c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

// One colour everywhere, for test textures.
inline Image filledImage(int width, int height, Color4B c) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return image;
}

// What SDL itself draws: `draw` into a render target, where the renderer writes no pixel
// itself, read back.
template <class DrawFn>
std::optional<Image> drawnBySdl(Renderer& renderer, Texture& target, DrawFn draw) {
    renderer.beginFrame();
    renderer.pushTarget(target);
    draw(renderer);
    renderer.popTarget();
    renderer.endFrame();
    return renderer.readTarget(target);
}

}  // namespace engine
