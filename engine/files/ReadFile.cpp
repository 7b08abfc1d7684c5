/*
 * Reads blocks until fread returns nothing, so the size need not be known beforehand; an empty
 * file gives an empty vector, not nullopt.
 */
#include "engine/files/ReadFile.h"

#include <cerrno>
#include <cstdio>

namespace engine::files {

std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[64 * 1024];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    const bool failed = std::ferror(file);
    // fclose may overwrite errno, so the read's own error is carried across it.
    const int err = errno;
    std::fclose(file);
    if (failed) {
        errno = err;
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine::files
