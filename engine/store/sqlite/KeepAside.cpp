#include "engine/store/sqlite/KeepAside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/files/WritableFolder.h"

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

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Renames the `members` of `file` (suffixes; "" is the file itself), in order, to the first
// free kept-aside name, each rename synced before the next.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               const std::vector<std::string_view>& members, std::string_view stamp,
                                               std::string* whyNot, const FolderSteps& steps) {
    if (whyNot) whyNot->clear();
    if (members.empty()) {
        if (whyNot) *whyNot = "nothing to keep aside at " + file.string();
        return std::nullopt;
    }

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

    const std::filesystem::path folder = folderOf(file);
    bool movedAny = false;
    std::string problems;
    auto note = [&](const std::string& what) {
        problems += (problems.empty() ? "" : "; ") + what + ": " + std::strerror(errno);
    };
    for (std::string_view suffix : members) {
        const std::filesystem::path from = withSuffix(file, suffix);
        if (!steps.rename(from, withSuffix(aside, suffix))) {
            note("cannot rename " + from.string());
            // A log must never stay beside a store it does not belong to.
            if (suffix.empty()) break;
            continue;
        }
        movedAny = true;
        // Each rename is on disk before the next one starts, so a crash leaves a prefix of them.
        if (!steps.sync(folder)) note("cannot sync " + folder.string());
    }
    if (whyNot) *whyNot = problems;
    if (!movedAny) return std::nullopt;
    return aside;
}

}  // namespace

FolderSteps FolderSteps::real() {
    return {[](const std::filesystem::path& from, const std::filesystem::path& to) {
                return std::rename(from.c_str(), to.c_str()) == 0;
            },
            [](const std::filesystem::path& folder) { return files::syncFolder(folder); }};
}

std::string keepAsideStampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file, std::string_view stamp,
                                               std::string* whyNot, const FolderSteps& steps) {
    // The main file first: a log left behind by a crash is then one without a store, which the
    // next start keeps aside too, and never one that SQLite would replay into a fresh store.
    std::vector<std::string_view> members;
    if (occupied(file)) members.push_back("");
    for (const char* suffix : sideSuffixes)
        if (occupied(withSuffix(file, suffix))) members.push_back(suffix);
    return moveAside(file, members, stamp, whyNot, steps);
}

std::optional<std::filesystem::path> keepAsideLogWithoutStore(const std::filesystem::path& file,
                                                              std::string_view stamp, std::string* whyNot,
                                                              const FolderSteps& steps) {
    if (whyNot) whyNot->clear();
    // The log first, then the store: a store always exists before its log, so a log seen
    // before its store is found missing was not just made by a copy of the game creating it.
    if (!occupied(withSuffix(file, "-wal")) || occupied(file)) return std::nullopt;
    return moveAside(file, {"-wal"}, stamp, whyNot, steps);
}

}  // namespace engine
