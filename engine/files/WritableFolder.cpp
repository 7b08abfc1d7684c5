#include "engine/files/WritableFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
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

bool writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path temp = target.string() + ".tmp-" + std::to_string(::getpid());
    std::filesystem::path parent = target.parent_path();
    if (parent.empty()) parent = ".";

    auto fail = [&](const char* step) {
        const int err = errno;
        log::error("cannot write %s (%s: %s)", target.c_str(), step, std::strerror(err));
        ::unlink(temp.c_str());
        return false;
    };

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create temporary file");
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
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("rename");

    // The rename itself lives in the folder; flush the folder so it survives a power cut.
    if (!syncFolder(parent)) return fail("fsync folder");
    return true;
}

}  // namespace engine::files
