#pragma once
// Content files (images, sounds, songs, particle definitions) are found by name in resources/
// next to the program. A missing file is reported once and the caller carries on without it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::files {

// Default: <folder of the executable>/resources, else <folder>/../share/staccato/resources.
void setResourceRoot(const std::filesystem::path& root);
const std::filesystem::path& resourceRoot();

// What resourceRoot() is until setResourceRoot is called: worked out from /proc/self/exe.
std::filesystem::path defaultResourceRoot();

// The full path of a content file, or nullopt (with one error line per name) when it is
// missing. Names are plain file names: anything that could leave the folder is refused.
std::optional<std::filesystem::path> findResource(std::string_view name);

// The whole file, or nullopt (with one error line per name) when missing or unreadable.
std::optional<std::vector<std::uint8_t>> readResource(std::string_view name);

}  // namespace engine::files
