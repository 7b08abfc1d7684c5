#pragma once
// A texture owned by one SDL renderer. It may outlive that renderer (a node kept alive after
// shutdown): SDL has already freed it then, so it must not be destroyed a second time.

#include <SDL2/SDL.h>

#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<SDL_Renderer> owner, bool isTarget)
        : Texture(width, height), texture_(texture), owner_(std::move(owner)), isTarget_(isTarget) {}
    ~SdlTexture() override {
        if (!owner_.expired()) SDL_DestroyTexture(texture_);
    }

    SDL_Texture* handle() const { return texture_; }
    bool isTarget() const { return isTarget_; }
    bool belongsTo(const std::shared_ptr<SDL_Renderer>& renderer) const {
        return !owner_.owner_before(renderer) && !renderer.owner_before(owner_);
    }

private:
    SDL_Texture* texture_;
    std::weak_ptr<SDL_Renderer> owner_;
    bool isTarget_;
};

}  // namespace engine
