#pragma once
// While it lives, the operating system refuses SQLite what it refuses on a read-only file or in a
// read-only folder: a write-open of the file, and (for a folder) making any new file in it. chmod
// cannot show that to root, who may write anything; SQLite's own open call, replaced, can.

#include <fcntl.h>
#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <string>

class ReadOnlyPlace {
public:
    enum class Scope { File, Folder };

    ReadOnlyPlace(const std::filesystem::path& file, Scope scope) : unix_(sqlite3_vfs_find("unix")) {
        place() = {file.string(), file.parent_path().string(), scope};
        real() = unix_->xGetSystemCall(unix_, "open");
        unix_->xSetSystemCall(unix_, "open", reinterpret_cast<sqlite3_syscall_ptr>(&refusingOpen));
    }
    ~ReadOnlyPlace() { unix_->xSetSystemCall(unix_, "open", nullptr); }
    ReadOnlyPlace(const ReadOnlyPlace&) = delete;
    ReadOnlyPlace& operator=(const ReadOnlyPlace&) = delete;

private:
    struct Place {
        std::string file, folder;
        Scope scope;
    };
    static Place& place() {
        static Place p;
        return p;
    }
    static sqlite3_syscall_ptr& real() {
        static sqlite3_syscall_ptr p = nullptr;
        return p;
    }

    static int refusingOpen(const char* path, int flags, int mode) {
        const Place& p = place();
        const bool writes = (flags & O_ACCMODE) != O_RDONLY;
        const bool makes = (flags & O_CREAT) && !std::filesystem::exists(path);
        const bool inFolder = std::filesystem::path(path).parent_path() == p.folder;
        if ((writes && path == p.file) || (p.scope == Scope::Folder && inFolder && makes)) {
            errno = EACCES;
            return -1;
        }
        return reinterpret_cast<int (*)(const char*, int, int)>(real())(path, flags, mode);
    }

    sqlite3_vfs* unix_;
};
