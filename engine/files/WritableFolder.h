#pragma once
// The one folder the game writes to: the settings store and the shared screenshot.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace engine::files {

// The host sets it before the game starts: --data's folder, else defaultWritableFolder.
void setWritableFolder(const std::filesystem::path& folder);

// Created on first use, when temporary files that a crash left there or in a folder within it
// (older than a minute) are removed. Unset, it is the system's temporary folder, with one
// error line.
const std::filesystem::path& writableFolder();

// The program's own folder, worked out from the environment now (nothing is created):
// $XDG_DATA_HOME/<folderName> when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/<folderName>.
std::filesystem::path defaultWritableFolder(std::string_view folderName);

// Flushes the folder's own entries (names made, renamed or removed) to disk. False with errno
// set when it could not.
bool syncFolder(const std::filesystem::path& folder);

// Writes to a temporary name in the same folder, flushes, then renames over `target`, so a
// crash never leaves half a file. The temporary name ends in ".tmp-" and a random part and is
// created afresh (a link planted under it is not followed), and a link planted at `target` is
// replaced, not written through. Returns false (and logs) on any failure.
bool writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// The same for a file that must not exist yet: when `target` exists (made meanwhile by another
// copy of the game, say), nothing is written and it returns false with errno EEXIST, unlogged.
bool writeNewFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace engine::files
