/*
 * Ties a directory on disk to the lifetime of an object, so paths built from it are good only
 * while that object lives.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine::testing {

class TempFolder {
public:
    // mkdtemp writes the unique name over the Xs in place, so pattern then holds the real path; if
    // it fails, path_ is empty.
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "staccato-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
