#include "engine/render/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/files/WritableFolder.h"

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL_RWops that appends whatever is written to a byte vector: SDL has no growing memory
// stream, and a PNG's size is not known before it is encoded.
struct ByteSink {
    static SDL_RWops* open(std::vector<std::uint8_t>* out) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = out;
        rw->size = [](SDL_RWops* ops) -> Sint64 { return static_cast<Sint64>(bytes(ops).size()); };
        rw->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
            // Encoders only ask where they are; the stream cannot rewind.
            const auto end = static_cast<Sint64>(bytes(ops).size());
            const bool stays = (whence == RW_SEEK_SET && offset == end) || (whence != RW_SEEK_SET && offset == 0);
            return stays ? end : -1;
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
            const auto* p = static_cast<const std::uint8_t*>(data);
            bytes(ops).insert(bytes(ops).end(), p, p + size * count);
            return count;
        };
        rw->close = [](SDL_RWops* ops) -> int {
            SDL_FreeRW(ops);
            return 0;
        };
        return rw;
    }
    static std::vector<std::uint8_t>& bytes(SDL_RWops* ops) {
        return *static_cast<std::vector<std::uint8_t>*>(ops->hidden.unknown.data1);
    }
};

}  // namespace

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0) {}

std::optional<Image> Image::decode(std::span<const std::uint8_t> fileBytes) {
    if (fileBytes.empty()) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    if (!rw) return std::nullopt;
    SurfacePtr loaded(IMG_Load_RW(rw, 1));
    if (!loaded) return std::nullopt;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) return std::nullopt;

    Image image(rgba->w, rgba->h);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.at(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
    SDL_UnlockSurface(rgba.get());
    return image;
}

bool Image::savePng(const std::filesystem::path& file) const {
    if (width_ <= 0 || height_ <= 0) return false;
    // SDL only reads through the pointer; the cast is the price of its C interface.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels_.data()), width_,
                                                          height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return false;
    std::vector<std::uint8_t> png;
    SDL_RWops* sink = ByteSink::open(&png);
    if (!sink) return false;
    if (IMG_SavePNG_RW(surface.get(), sink, 1) != 0 || png.empty()) return false;
    return files::writeFileAtomically(file, png);
}

}  // namespace engine
