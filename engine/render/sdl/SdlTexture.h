#pragma once
// A texture owned by one SDL renderer. It may outlive that renderer (a node kept alive after
// shutdown): SDL has already freed it then, so it must not be destroyed a second time.
//
// A content image is made while its pixels are still being decoded on a worker: its size is
// known from the file's header, and the SDL texture is only made when it is first drawn.

#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/system/WorkerPool.h"

namespace engine {

class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<SDL_Renderer> owner, bool isTarget)
        : Texture(width, height), texture_(texture), owner_(std::move(owner)), isTarget_(isTarget) {}
    // A picture as decoded, with whether every pixel of it is opaque (worked out where it
    // was decoded, so that drawing it may copy rather than blend).
    struct Decoded {
        Image image;
        bool opaque = false;
    };
    // `name` is for the error line should the pixels not decode.
    // `lendsPixels`: made streaming, see uploadTexture.
    SdlTexture(system::Pending<std::optional<Decoded>> pixels, std::string name, int width, int height,
               std::weak_ptr<SDL_Renderer> owner, bool lendsPixels)
        : Texture(width, height), owner_(std::move(owner)), isTarget_(false), lendsPixels_(lendsPixels),
          pixels_(std::move(pixels)), name_(std::move(name)) {}
    ~SdlTexture() override {
        if (texture_ && !owner_.expired()) SDL_DestroyTexture(texture_);
    }

    // Null when the pixels did not decode (logged once) or the renderer is gone.
    SDL_Texture* handle();
    bool isTarget() const { return isTarget_; }
    // Known to hold no pixel that is not fully opaque.
    bool isOpaque() const { return opaque_; }
    bool belongsTo(const std::shared_ptr<SDL_Renderer>& renderer) const {
        return !owner_.owner_before(renderer) && !renderer.owner_before(owner_);
    }

    // The last scaled copy asked of this texture in software, and once it has been asked
    // kAskedToKeep times running, its stretched pixels: a node scaled once (a label, a button)
    // is then only blended frame after frame, not stretched again. A copy whose size changes
    // every frame or two (a pulse, a shake that rounds its edges either way) is never kept.
    struct ScaledCopy {
        static constexpr int kAskedToKeep = 3;
        SDL_Rect source{0, 0, 0, 0};
        int width = 0, height = 0;
        int asked = 0;
        // The surface's memory, kept across sizes: a copy of a new size reuses it, where a
        // fresh surface of that size would be mapped and faulted in anew.
        std::vector<std::uint8_t> bytes;
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> pixels{nullptr, SDL_FreeSurface};
    };
    ScaledCopy& scaledCopy() { return scaled_; }

private:
    SDL_Texture* texture_ = nullptr;
    std::weak_ptr<SDL_Renderer> owner_;
    bool isTarget_;
    bool lendsPixels_ = false;
    system::Pending<std::optional<Decoded>> pixels_;  // valid until the first handle()
    bool opaque_ = false;
    std::string name_;
    ScaledCopy scaled_;
};

// A texture holding `image`, blended and filtered as every drawn image is; null (with an error
// line) when SDL cannot make it. With `lendsPixels` it is streaming: the software renderer then
// lends its pixels, which the renderer reads where SDL's own turned copies would be slow.
SDL_Texture* uploadTexture(SDL_Renderer* renderer, const Image& image, bool lendsPixels);

}  // namespace engine
