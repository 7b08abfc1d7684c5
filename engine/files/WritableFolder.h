#pragma once
// The one folder the game writes to: the settings store and the shared screenshot.

#include <cstdint>
#include <filesystem>
#include <span>

namespace engine::files {

// Default: $XDG_DATA_HOME/staccato, else ~/.local/share/staccato. --data selects another.
void setWritableFolder(const std::filesystem::path& folder);

// Created on first use.
const std::filesystem::path& writableFolder();

// What writableFolder() is until setWritableFolder is called, worked out from the environment
// now (nothing is created): $XDG_DATA_HOME/staccato when XDG_DATA_HOME is an absolute path,
// else $HOME/.local/share/staccato.
std::filesystem::path defaultWritableFolder();

// Writes to a temporary name in the same folder, flushes, then renames over `target`, so a
// crash never leaves half a file. Returns false (and logs) on any failure.
bool writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace engine::files
