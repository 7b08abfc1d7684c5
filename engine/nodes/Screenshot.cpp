/*
 * Draws one node into an offscreen target of the design size, reads the pixels back and saves them
 * as a PNG.
 */
#include "engine/nodes/Screenshot.h"

#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

bool renderNodeToPng(Node& node, const std::filesystem::path& file) {
    Director& director = Director::instance();
    if (!director.hasRenderer()) {
        log::error("no renderer to draw %s", file.c_str());
        return false;
    }
    Renderer& renderer = director.renderer();
    const Size design = renderer.designSize();
    const Ptr<Texture> target =
        renderer.createTarget(static_cast<int>(design.width), static_cast<int>(design.height));
    if (!target) return false;

    // The node is visited with its parent's transform, as visit adds the node's own. The 255
    // starts it at full opacity, whatever its ancestors have.
    const AffineTransform parentToWorld = node.parent() ? node.parent()->nodeToWorld() : AffineTransform::identity();
    renderer.pushTarget(*target);
    node.visit(renderer, parentToWorld, 255);
    renderer.popTarget();

    const std::optional<Image> pixels = renderer.readTarget(*target);
    return pixels && pixels->savePng(file);
}

}  // namespace engine
