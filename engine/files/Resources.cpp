#include "engine/files/Resources.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/files/ReadFile.h"
#include "engine/log/Log.h"

namespace engine::files {
namespace {

std::optional<std::filesystem::path>& rootOverride() {
    static std::optional<std::filesystem::path> root;
    return root;
}

// A content name may come from a song table or a format string, so it is shown with any
// control byte spelled out rather than written raw into the log.
std::string printable(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// Content names are plain file names inside the resource folder; anything that could reach
// another folder is refused, even where it would happen to resolve inside it.
bool isPlainName(std::string_view name) {
    return !name.empty() && name.find('\0') == std::string_view::npos &&
           name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace

std::filesystem::path programFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

std::filesystem::path defaultResourceRoot(std::string_view folderName) {
    return resourceRootFor(programFolder(), folderName);
}

std::filesystem::path resourceRootFor(const std::filesystem::path& programFolder, std::string_view folderName) {
    const std::filesystem::path beside = programFolder / "resources";
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return beside;
    const std::filesystem::path installed = (programFolder / ".." / "share" / folderName).lexically_normal();
    if (std::filesystem::is_directory(installed, ec)) return installed;
    return beside;  // neither exists: each missing file will name the folder we looked in first
}

void setResourceRoot(const std::filesystem::path& root) { rootOverride() = root; }

const std::filesystem::path& resourceRoot() {
    std::optional<std::filesystem::path>& root = rootOverride();
    if (!root) root = programFolder() / "resources";
    return *root;
}

std::optional<std::filesystem::path> findResource(std::string_view name) {
    if (!isPlainName(name)) {
        log::errorOnce("refused:" + std::string(name), "refused content file name: \"%s\"",
                       printable(name).c_str());
        return std::nullopt;
    }
    std::filesystem::path path = resourceRoot() / std::string(name);
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
    log::errorOnce("missing:" + std::string(name), "missing content file: %s", printable(name).c_str());
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> readResource(std::string_view name) {
    const std::optional<std::filesystem::path> path = findResource(name);
    if (!path) return std::nullopt;

    std::optional<std::vector<std::uint8_t>> bytes = readFile(*path);
    if (!bytes) {
        const int err = errno;
        log::errorOnce("unreadable:" + std::string(name), "unreadable content file: %s (%s)",
                       printable(name).c_str(), std::strerror(err));
    }
    return bytes;
}

}  // namespace engine::files
