#include "engine/render/Image.h"

#include <png.h>

#include <memory>
#include <string>

#include "engine/files/WritableFolder.h"

namespace engine {

namespace {

// No picture of ours comes near; a larger one is a broken or hostile file, and its pixels
// would be allocated before the decoder found out.
constexpr png_uint_32 maxSide = Image::kMaxSide;

// libpng's simplified reader, freed however the decoding ends.
struct PngReader {
    png_image png{};
    PngReader() { png.version = PNG_IMAGE_VERSION; }
    ~PngReader() { png_image_free(&png); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
};

}  // namespace

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0) {}

std::optional<Image> Image::decode(std::span<const std::uint8_t> fileBytes, std::string* problem) {
    auto refuse = [problem](std::string why) -> std::optional<Image> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    // The header alone first: its size is checked before a pixel is allocated.
    PngReader reader;
    png_image& png = reader.png;
    if (fileBytes.size() < 8 || png_sig_cmp(fileBytes.data(), 0, 8) != 0 ||
        !png_image_begin_read_from_memory(&png, fileBytes.data(), fileBytes.size()))
        return refuse("not a PNG");
    if (png.width > maxSide || png.height > maxSide)
        return refuse(std::to_string(png.width) + " x " + std::to_string(png.height) + ", over " +
                      std::to_string(maxSide) + " on a side");

    // A 16-bit file that names no gamma is taken as sRGB, as every picture tool writes one,
    // rather than as linear light (libpng's guess, which would wash it out).
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels_.data(), 0, nullptr)) return std::nullopt;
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
