#pragma once
// While it lives, every write SQLite makes to a file fails as on a full disk (ENOSPC): files
// can still be opened and read, but no byte is added to any.

#include <sqlite3.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>

class FullDisk {
public:
    FullDisk() : unix_(sqlite3_vfs_find("unix")) {
        for (const Call& c : calls()) unix_->xSetSystemCall(unix_, c.name, c.replacement);
    }
    ~FullDisk() {
        for (const Call& c : calls()) unix_->xSetSystemCall(unix_, c.name, nullptr);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    struct Call {
        const char* name;
        sqlite3_syscall_ptr replacement;
    };
    static int full() {
        errno = ENOSPC;
        return -1;
    }
    static ssize_t write(int, const void*, std::size_t) { return full(); }
    static ssize_t pwrite(int, const void*, std::size_t, off_t) { return full(); }
    static int ftruncate(int, off_t) { return full(); }
    static int fallocate(int, off_t, off_t) { return ENOSPC; }  // posix_fallocate returns the error
    static const Call (&calls())[5] {
        static const Call c[] = {
            {"write", reinterpret_cast<sqlite3_syscall_ptr>(&write)},
            {"pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&pwrite)},
            {"pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&pwrite)},
            {"ftruncate", reinterpret_cast<sqlite3_syscall_ptr>(&ftruncate)},
            {"fallocate", reinterpret_cast<sqlite3_syscall_ptr>(&fallocate)},
        };
        return c;
    }

    sqlite3_vfs* unix_;
};
