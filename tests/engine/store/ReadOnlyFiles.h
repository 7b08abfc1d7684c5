#pragma once
// While it lives, every database file SQLite opens is opened read-only, the way the operating
// system opens a file the player may not write. chmod cannot show that to root, who may write
// anything; a file system in front of SQLite's own can.

#include <sqlite3.h>

class ReadOnlyFiles {
public:
    ReadOnlyFiles() : real_(sqlite3_vfs_find(nullptr)), vfs_(*real_) {
        vfs_.zName = "staccato-read-only";
        vfs_.pAppData = real_;
        vfs_.xOpen = &open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~ReadOnlyFiles() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    ReadOnlyFiles(const ReadOnlyFiles&) = delete;
    ReadOnlyFiles& operator=(const ReadOnlyFiles&) = delete;

private:
    // The main file only: SQLite's side files of a read-only database are still its own to make.
    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
        if (flags & SQLITE_OPEN_MAIN_DB)
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        return real->xOpen(real, name, file, flags, outFlags);
    }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
};
