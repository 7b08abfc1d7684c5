#pragma once
// A replay file, read and checked whole before any of it plays: a replay that this build
// cannot play exactly is refused with the first line at fault. It is kept as its text and each
// line is read again as it plays, so a replay costs the memory of its file and no more.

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

// A checked replay's commands, one at a time.
class ReplayScript {
public:
    explicit ReplayScript(std::string text) : text_(std::move(text)) {}
    // The next command, nullopt after the last.
    std::optional<Command> next();

private:
    std::string text_;
    std::size_t at_ = 0;
};

// Its commands, the first one its seed. Nullopt with `error` ("line N: why", or why the file
// cannot be read) for a file that is not a replay for the modes `modes` and the stored keys
// `keyTypes`.
std::optional<ReplayScript> readReplay(const std::filesystem::path& file, const std::vector<std::string>& modes,
                                       std::string& error, const KeyTypes& keyTypes = {});

}  // namespace engine::replay
