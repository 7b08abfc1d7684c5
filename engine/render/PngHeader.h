#pragma once
// A PNG's size from its first chunk, without decoding it: a texture can then be laid out at
// once and its pixels decoded on a worker until the first frame that shows it.

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

struct PngSize {
    int width = 0, height = 0;
    bool operator==(const PngSize&) const = default;
};

// nullopt unless the bytes begin with the PNG signature and its header chunk, give a size
// of at least 1 x 1, and end with the closing chunk (a file cut short is caught here, where
// nothing is decoded yet).
std::optional<PngSize> readPngSize(std::span<const std::uint8_t> file);

}  // namespace engine
