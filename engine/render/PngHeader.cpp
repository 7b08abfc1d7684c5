#include "engine/render/PngHeader.h"

#include <algorithm>
#include <array>
#include <climits>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Length 13, "IHDR": the chunk every PNG starts with.
constexpr std::array<std::uint8_t, 8> kHeaderChunk = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
// Length 0, "IEND" and its fixed checksum: the chunk every PNG ends with.
constexpr std::array<std::uint8_t, 12> kEndChunk = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

std::uint32_t bigEndian(std::span<const std::uint8_t> at) {
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
           static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

}  // namespace

std::optional<PngSize> readPngSize(std::span<const std::uint8_t> file) {
    // Signature, header chunk (8 + 13 + a 4-byte checksum), end chunk.
    if (file.size() < kSignature.size() + 25 + kEndChunk.size()) return std::nullopt;
    if (!std::equal(kSignature.begin(), kSignature.end(), file.begin())) return std::nullopt;
    if (!std::equal(kHeaderChunk.begin(), kHeaderChunk.end(), file.begin() + 8)) return std::nullopt;
    if (!std::equal(kEndChunk.begin(), kEndChunk.end(), file.end() - kEndChunk.size())) return std::nullopt;
    const std::uint32_t width = bigEndian(file.subspan(16, 4)), height = bigEndian(file.subspan(20, 4));
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX) return std::nullopt;
    return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace engine
