#pragma once
// A store file that cannot be used is never deleted: it is renamed out of the way, together
// with its SQLite side files, so that a fresh store can take its name and the player's old
// records can still be recovered by hand.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The local time now as "YYYYmmdd-HHMMSS", the stamp of a kept-aside file.
std::string keepAsideStampNow();

// The file system calls keepAside makes; a test replaces them to watch their order.
struct FolderSteps {
    // Both set errno and return false on failure.
    std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)> rename;
    std::function<bool(const std::filesystem::path& folder)> sync;

    static FolderSteps real();
};

// Renames `file` to "<file>.corrupt-<stamp>" (or "...-<stamp>-1", "-2", ... when that name is
// taken) and its "-wal", "-shm" and "-journal" files to the same new name with their suffix,
// whichever of them exist. The main file moves first and the folder is synced after each
// rename, so a crash can only leave side files without their main file, never a live store
// beside another file's log. Returns the new name of `file`, or nullopt with the reason in
// `whyNot`. When some files moved but not all, the new name is returned and `whyNot` says what
// did not.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file, std::string_view stamp,
                                               std::string* whyNot = nullptr,
                                               const FolderSteps& steps = FolderSteps::real());

// What an interrupted keepAside may leave: a "-wal" whose `file` is gone. SQLite deletes such a
// log when it creates a fresh store, so it is renamed as keepAside would, on its own; the main
// file is never touched (another copy of the game may be creating it at this moment). Returns
// the kept-aside name that the log now carries the suffix of, or nullopt when there was no such
// log or it could not move (then `whyNot` says why).
std::optional<std::filesystem::path> keepAsideLogWithoutStore(const std::filesystem::path& file,
                                                              std::string_view stamp, std::string* whyNot = nullptr,
                                                              const FolderSteps& steps = FolderSteps::real());

}  // namespace engine
