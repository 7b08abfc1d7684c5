#include "engine/files/WritableFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/log/Log.h"

namespace engine::files {
namespace {

struct Folder {
    std::optional<std::filesystem::path> path;
    bool created = false;  // create_directories has been tried for `path`
};

Folder& folder() {
    static Folder f;
    return f;
}

std::filesystem::path homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // No usable $HOME (a bare service environment): ask the user database.
    char buffer[4096];
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec);
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// What a temporary file's name adds to its target's, before a random part.
constexpr std::string_view temporaryMark = ".tmp-";
// A temporary file lives for the few milliseconds of a write; one this old was left by a crash.
constexpr int staleSeconds = 60;

bool isTemporaryName(std::string_view name) {
    const std::size_t mark = name.rfind(temporaryMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view tail = name.substr(mark + temporaryMark.size());
    return !tail.empty() &&
           std::all_of(tail.begin(), tail.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Leftovers of writes a crash cut short (and links planted under such names) are removed;
// what they point to is not touched.
void sweepStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    int removed = 0;
    const auto now = std::time(nullptr);
    const std::filesystem::directory_iterator end;
    for (auto entry = std::filesystem::directory_iterator(folder, ec); !ec && entry != end; entry.increment(ec)) {
        const std::filesystem::path& path = entry->path();
        struct stat info {};
        if (!isTemporaryName(path.filename().string()) || ::lstat(path.c_str(), &info) != 0) continue;
        if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) continue;
        if (now - info.st_mtime < staleSeconds) continue;  // another copy of the game may be writing it
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    if (removed > 0) log::write("removed %d stale temporary files from %s", removed, folder.c_str());
}

// The folder and the folders in it (the records' replays): each may hold a write a crash cut
// short. A link to a folder is not followed.
void sweepStaleTemporariesWithin(const std::filesystem::path& folder) {
    sweepStaleTemporaries(folder);
    std::error_code ec;
    const std::filesystem::directory_iterator end;
    for (auto entry = std::filesystem::directory_iterator(folder, ec); !ec && entry != end; entry.increment(ec)) {
        std::error_code kind;
        if (entry->symlink_status(kind).type() == std::filesystem::file_type::directory)
            sweepStaleTemporaries(entry->path());
    }
}

// A temporary file beside `target` under a name no one can guess, opened so that nothing
// planted under that name (a link to another file) is followed or written through.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temp) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "%08x%08x", entropy(), entropy());
        temp = target.string() + std::string(temporaryMark) + suffix;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

std::filesystem::path defaultWritableFolder(std::string_view folderName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG base-directory rules say a relative value is invalid and must be ignored.
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / folderName;
    return homeFolder() / ".local" / "share" / folderName;
}

void setWritableFolder(const std::filesystem::path& path) {
    folder().path = path;
    folder().created = false;
}

const std::filesystem::path& writableFolder() {
    Folder& f = folder();
    if (!f.path) {
        std::error_code ec;
        f.path = std::filesystem::temp_directory_path(ec);
        log::error("no writable folder was set; writing to %s", f.path->c_str());
    }
    if (!f.created) {
        f.created = true;
        std::error_code ec;
        std::filesystem::create_directories(*f.path, ec);
        if (ec) log::error("cannot create the writable folder %s: %s", f.path->c_str(), ec.message().c_str());
        else sweepStaleTemporariesWithin(*f.path);
    }
    return *f.path;
}

bool syncFolder(const std::filesystem::path& folder) {
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool synced = ::fsync(dir) == 0;
    const int err = errno;
    ::close(dir);
    errno = err;
    return synced;
}

namespace {

bool writeThroughTemporary(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, bool replace) {
    std::filesystem::path temp;
    std::filesystem::path parent = target.parent_path();
    if (parent.empty()) parent = ".";
    bool created = false;  // only a file of our own making is removed on failure

    auto fail = [&](const char* step) {
        const int err = errno;
        log::error("cannot write %s (%s: %s)", target.c_str(), step, std::strerror(err));
        if (created) ::unlink(temp.c_str());
        return false;
    };

    const int fd = createTemporary(target, temp);
    if (fd < 0) return fail("create temporary file");
    created = true;
    if (!writeAll(fd, bytes)) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return fail("write");
    }
    // The data must be on disk before the rename makes it the file, or a crash could leave
    // the new name pointing at an empty file.
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return fail("fsync");
    }
    if (::close(fd) != 0) return fail("close");
    if (replace ? ::rename(temp.c_str(), target.c_str()) != 0
                : ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        if (replace || errno != EEXIST) return fail("rename");
        ::unlink(temp.c_str());
        errno = EEXIST;
        return false;
    }

    // The rename itself lives in the folder; flush the folder so it survives a power cut.
    if (!syncFolder(parent)) return fail("fsync folder");
    return true;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    return writeThroughTemporary(target, bytes, true);
}

bool writeNewFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    return writeThroughTemporary(target, bytes, false);
}

}  // namespace engine::files
