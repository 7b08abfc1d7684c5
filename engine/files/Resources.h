#pragma once
// Content files (images, sounds, songs, particle definitions) are found by name in resources/
// next to the program. A missing file is reported once and the caller carries on without it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::files {

// The host sets it before the game starts, to defaultResourceRoot. Unset, it is resources/
// beside the program.
void setResourceRoot(const std::filesystem::path& root);
const std::filesystem::path& resourceRoot();

// The folder of the running program (from /proc/self/exe), or the working folder when the
// system does not say.
std::filesystem::path programFolder();

// Worked out from /proc/self/exe, so that neither the working folder nor the prefix a tree
// was installed to matters: <folder of the executable>/resources (a build tree), else,
// installed, <folder>/../share/<folderName>.
std::filesystem::path defaultResourceRoot(std::string_view folderName);
// The same for a program that lives in programFolder.
std::filesystem::path resourceRootFor(const std::filesystem::path& programFolder, std::string_view folderName);

// The full path of a content file, or nullopt (with one error line per name) when it is
// missing. Names are plain file names: anything that could leave the folder is refused.
std::optional<std::filesystem::path> findResource(std::string_view name);

// The whole file, or nullopt (with one error line per name) when missing or unreadable.
std::optional<std::vector<std::uint8_t>> readResource(std::string_view name);

}  // namespace engine::files
