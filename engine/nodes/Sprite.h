#pragma once
// An image, placed by its centre. A missing image gives a sprite of size 0 that draws nothing,
// so a screen missing one file still builds.

#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    // The content image `imageName`, loaded through the director's renderer.
    static Ptr<Sprite> create(const std::string& imageName);
    // Shares a texture another sprite already holds; `imageName` is what scene dumps show.
    static Ptr<Sprite> createWithTexture(Ptr<Texture> texture, std::string imageName = {});

    Sprite(Ptr<Texture> texture, std::string imageName);

    // The content size follows the texture.
    void setTexture(Ptr<Texture> texture);
    Ptr<Texture> texture() const { return texture_; }

    const char* kind() const override { return "sprite"; }
    std::string image() const override { return imageName_; }
    void draw(Renderer& renderer, const AffineTransform& toWorld, std::uint8_t displayedOpacity) override;

private:
    Ptr<Texture> texture_;
    std::string imageName_;
};

}  // namespace engine
