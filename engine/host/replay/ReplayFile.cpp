#include "engine/host/replay/ReplayFile.h"

#include <fstream>
#include <system_error>

#include "engine/host/replay/Lines.h"
#include "engine/host/replay/SessionRules.h"

namespace engine::replay {

std::optional<std::vector<Command>> readReplay(const std::filesystem::path& file,
                                               const std::vector<std::string>& modes, std::string& error,
                                               const KeyTypes& keyTypes) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    if (size > kMaxReplayBytes) {
        error = file.string() + " is larger than a replay can be (" + std::to_string(kMaxReplayBytes >> 20) + " MiB)";
        return std::nullopt;
    }
    std::vector<Command> commands;
    SessionRules rules(modes, false, keyTypes);
    int number = 0;
    for (std::optional<std::string> line; (line = nextLine(in));) {
        ++number;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        std::string why;
        std::optional<Command> command = parseCommand(*line, why);
        if (!command) {
            if (!why.empty()) return fail(why);
            continue;
        }
        if (!command->isReplayable()) return fail(std::string(1, '\'').append(formatCommand(*command)) + "' is not part of a replay");
        if (commands.empty() && command->kind != Command::Kind::Seed)
            return fail("a replay begins with its seed (seed N)");
        if (why = rules.admit(*command); !why.empty()) return fail(why);
        commands.push_back(std::move(*command));
    }
    if (commands.empty()) {
        error = file.string() + " holds no replay";
        return std::nullopt;
    }
    return commands;
}

}  // namespace engine::replay
