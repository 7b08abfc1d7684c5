/*
 * Draws one texture over the node's content area, tinted with the node's colour and opacity. The
 * constructor goes through setTexture, which ties the content size to the texture, and draw takes
 * the size of its quad from there.
 */
#include "engine/nodes/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

Ptr<Sprite> Sprite::create(const std::string& imageName) {
    Director& director = Director::instance();
    // Without a renderer the sprite has no texture but keeps its name, so image() still answers.
    Ptr<Texture> texture = director.hasRenderer() ? director.renderer().loadTexture(imageName) : nullptr;
    return make<Sprite>(std::move(texture), imageName);
}

Ptr<Sprite> Sprite::createWithTexture(Ptr<Texture> texture, std::string imageName) {
    return make<Sprite>(std::move(texture), std::move(imageName));
}

Sprite::Sprite(Ptr<Texture> texture, std::string imageName) : imageName_(std::move(imageName)) {
    setTexture(std::move(texture));
}

void Sprite::setTexture(Ptr<Texture> texture) {
    texture_ = std::move(texture);
    setContentSize(texture_ ? Size(texture_->width(), texture_->height()) : Size());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, std::uint8_t displayedOpacity) {
    if (!texture_) return;
    const Color3B c = color();
    const Rect whole(0, 0, texture_->width(), texture_->height());
    renderer.drawTexture(*texture_, whole, toWorld, contentSize(), {c.r, c.g, c.b, displayedOpacity});
}

}  // namespace engine
