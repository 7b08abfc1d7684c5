#pragma once
// A store file that cannot be used is never deleted: it is renamed out of the way, together
// with its SQLite side files, so that a fresh store can take its name and the player's old
// records can still be recovered by hand.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The local time now as "YYYYmmdd-HHMMSS", the stamp of a kept-aside file.
std::string keepAsideStampNow();

// Renames `file` to "<file>.corrupt-<stamp>" (or "...-<stamp>-1", "-2", ... when that name is
// taken) and its "-wal", "-shm" and "-journal" files to the same new name with their suffix.
// Returns the new name of `file`, or nullopt with the reason in `whyNot`. When the file moved
// but a side file could not, the new name is returned and `whyNot` says which side file.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file, std::string_view stamp,
                                               std::string* whyNot = nullptr);

}  // namespace engine
