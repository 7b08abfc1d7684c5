#pragma once
// A whole file read into memory in one go.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine::files {

// nullopt when the file cannot be opened or read; errno then says why.
std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path);

}  // namespace engine::files
