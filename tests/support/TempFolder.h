/*
 * Makes a uniquely named folder on construction and deletes it on destruction, with helpers that
 * list a folder and write or read a whole file byte for byte.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

struct TempFolder {
    std::filesystem::path path;

    TempFolder() {
        std::random_device entropy;
        path = std::filesystem::temp_directory_path() /
               ("staccato-test-" + std::to_string(::getpid()) + "-" + std::to_string(entropy()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        // With an error code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::filesystem::remove_all(path, ec);
    }

    std::filesystem::path operator/(const std::string& name) const { return path / name; }

    // The names of everything directly inside, sorted.
    std::vector<std::string> names() const { return namesIn(path); }

    // The names of everything directly inside `folder`, sorted.
    static std::vector<std::string> namesIn(const std::filesystem::path& folder) {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) found.push_back(entry.path().filename());
        // directory_iterator gives no fixed order, so sorting makes the lists comparable.
        std::sort(found.begin(), found.end());
        return found;
    }
};

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so a reader can follow at once; old
    // content is replaced.
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string readText(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
