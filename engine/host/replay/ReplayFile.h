#pragma once
// A replay file, read and checked whole before any of it plays: a replay that this build
// cannot play exactly is refused with the first line at fault.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/replay/Command.h"
#include "engine/host/replay/SessionRules.h"

namespace engine::replay {

// Far beyond hours of play (a session is kept in memory up to kMaxKeptBytes).
inline constexpr std::uintmax_t kMaxReplayBytes = 64u << 20;

// Its commands, the first one its seed. Nullopt with `error` ("line N: why", or why the file
// cannot be read) for a file that is not a replay for the modes `modes` and the stored keys
// `keyTypes`.
std::optional<std::vector<Command>> readReplay(const std::filesystem::path& file,
                                               const std::vector<std::string>& modes, std::string& error,
                                               const KeyTypes& keyTypes = {});

}  // namespace engine::replay
