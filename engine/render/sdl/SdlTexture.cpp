/*
 * Pending decoded pixels become an SDL texture only when handle() is called, which passes them to
 * uploadTexture and records whether they are opaque.
 */
#include "engine/render/sdl/SdlTexture.h"

#include "engine/log/Log.h"

namespace engine {

SDL_Texture* SdlTexture::handle() {
    if (!pixels_.valid()) return texture_;
    const std::optional<Decoded> decoded = pixels_.take();
    // Once the renderer is gone the lock gives null, so nothing is uploaded and texture_ is
    // returned unchanged.
    const std::shared_ptr<SDL_Renderer> renderer = owner_.lock();
    if (!decoded) {
        log::errorOnce("image:" + name_, "cannot decode image %s", name_.c_str());
    } else if (renderer) {
        texture_ = uploadTexture(renderer.get(), decoded->image, lendsPixels_);
        opaque_ = decoded->opaque;
    }
    return texture_;
}

SDL_Texture* uploadTexture(SDL_Renderer* renderer, const Image& image, bool lendsPixels) {
    // Only a streaming texture can be locked for access to its pixels.
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                         lendsPixels ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                         image.width(), image.height());
    if (!tex) {
        log::error("cannot create a %d x %d texture: %s", image.width(), image.height(), SDL_GetError());
        return nullptr;
    }
    // The pitch is in bytes, four a pixel: a 64-pixel row takes 256.
    SDL_UpdateTexture(tex, nullptr, image.pixels().data(), image.width() * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

}  // namespace engine
