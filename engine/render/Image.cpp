#include "engine/render/Image.h"

#include <png.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/files/WritableFolder.h"

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// No picture of ours comes near; a larger one is a broken or hostile file, and its pixels
// would be allocated before the decoder found out.
constexpr png_uint_32 maxSide = Image::kMaxSide;

// The size a PNG's header claims, read without decoding a pixel. False, with why in
// `problem`, for anything that is not a PNG or claims more than maxSide on a side.
bool plausiblePng(std::span<const std::uint8_t> bytes, std::string& problem) {
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0 ||
        !png_image_begin_read_from_memory(&header, bytes.data(), bytes.size())) {
        png_image_free(&header);
        problem = "not a PNG";
        return false;
    }
    const png_uint_32 width = header.width, height = header.height;
    png_image_free(&header);
    if (width > maxSide || height > maxSide) {
        problem = std::to_string(width) + " x " + std::to_string(height) + ", over " + std::to_string(maxSide) +
                  " on a side";
        return false;
    }
    return true;
}

}  // namespace

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0) {}

std::optional<Image> Image::decode(std::span<const std::uint8_t> fileBytes, std::string* problem) {
    std::string why;
    if (!plausiblePng(fileBytes, why)) {
        if (problem) *problem = why;
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    if (!rw) return std::nullopt;
    SurfacePtr loaded(IMG_LoadTyped_RW(rw, 1, "PNG"));
    if (!loaded) return std::nullopt;
    // SDL_image gives an RGBA file in our layout already: converting would only copy it once more.
    SurfacePtr rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                          ? std::move(loaded)
                          : SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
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
    // libpng's fast mode: a shot is written on a button press or a driver command, and the
    // flat colours of the game compress well enough without the slow settings.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // One pass into room for the worst case: compressing once only to learn the size would
    // double the cost of every shot. The room is never zeroed, so what the PNG does not
    // reach costs nothing.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::unique_ptr<std::uint8_t[]> room(new std::uint8_t[size]);
    const bool written = png_image_write_to_memory(&image, room.get(), &size, 0, pixels_.data(), 0, nullptr);
    png_image_free(&image);
    if (!written || size == 0) return false;
    const std::span<const std::uint8_t> png(room.get(), size);
    return files::writeFileAtomically(file, png);
}

bool Image::isOpaque() const {
    if (pixels_.empty()) return false;
    for (std::size_t i = 3; i < pixels_.size(); i += 4)
        if (pixels_[i] != 255) return false;
    return true;
}

}  // namespace engine
