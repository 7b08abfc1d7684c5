#include "engine/store/sqlite/KeepAside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

constexpr const char* sideSuffixes[] = {"-wal", "-shm", "-journal"};

bool occupied(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
    return path.string() + std::string(suffix);
}

// A name is free only when the main file and every side file name are free, so no kept-aside
// set is ever mixed with another.
bool isFree(const std::filesystem::path& candidate) {
    if (occupied(candidate)) return false;
    for (const char* suffix : sideSuffixes)
        if (occupied(withSuffix(candidate, suffix))) return false;
    return true;
}

}  // namespace

std::string keepAsideStampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file, std::string_view stamp,
                                               std::string* whyNot) {
    if (whyNot) whyNot->clear();
    const std::string base = file.string() + ".corrupt-" + std::string(stamp);
    std::filesystem::path aside;
    for (int n = 0; n < 10000 && aside.empty(); ++n) {
        const std::filesystem::path candidate = n == 0 ? base : base + "-" + std::to_string(n);
        if (isFree(candidate)) aside = candidate;
    }
    if (aside.empty()) {
        if (whyNot) *whyNot = "no free name beside " + file.string();
        return std::nullopt;
    }
    if (std::rename(file.c_str(), aside.c_str()) != 0) {
        if (whyNot) *whyNot = "cannot rename " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // A write-ahead log left behind would be replayed into the fresh store under the old name.
    for (const char* suffix : sideSuffixes) {
        const std::filesystem::path side = withSuffix(file, suffix);
        if (!occupied(side)) continue;
        if (std::rename(side.c_str(), withSuffix(aside, suffix).c_str()) != 0 && whyNot)
            *whyNot = "cannot rename " + side.string() + ": " + std::strerror(errno);
    }
    return aside;
}

}  // namespace engine
