#pragma once
// Pixels in memory: RGBA, 8 bits a channel, rows top to bottom.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height);  // transparent black

    int width() const { return width_; }
    int height() const { return height_; }
    std::span<std::uint8_t> pixels() { return pixels_; }
    std::span<const std::uint8_t> pixels() const { return pixels_; }
    // Pixel (x, y) with y counted from the top row.
    std::uint8_t* at(int x, int y) { return &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }
    const std::uint8_t* at(int x, int y) const { return &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }

    // A PNG (the content's one format) through libpng; nullopt for a truncated or garbage
    // file, another format, or one whose header claims more than 4096 pixels on a side (read
    // before anything is allocated). For those two, `problem`, when given, says why.
    static std::optional<Image> decode(std::span<const std::uint8_t> fileBytes, std::string* problem = nullptr);
    static constexpr int kMaxSide = 4096;
    // The image as a PNG file, written atomically. False when it could not be written.
    bool savePng(const std::filesystem::path& file) const;
    // Every alpha 255 (and at least one pixel).
    bool isOpaque() const;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
