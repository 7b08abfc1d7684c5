/*
 * Loads a replay into memory, checks every line in order and hands back a script that parses the
 * same text again while playing. readReplay stops at the first line it cannot accept, so
 * ReplayScript::next walks text that has already passed. Both cut lines with lineAt, which keeps
 * the check and the playing in step.
 */
#include "engine/host/replay/ReplayFile.h"

#include <algorithm>
#include <fstream>
#include <system_error>


namespace engine::replay {
namespace {

// The line starting at `at` without its newline (cut as nextLine cuts it); `at` moves past it.
std::string_view lineAt(const std::string& text, std::size_t& at) {
    // find gives npos for a last line without a newline, and min turns that into the end of the
    // text. For "ab" and "cd" with one newline between, `at` goes from 0 to 3, then to 5.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line(text.data() + at, end - at);
    at = end < text.size() ? end + 1 : end;
    // One character over the limit is kept, so a line that is too long still measures as too long
    // after the cut.
    return line.substr(0, kMaxLineLength + 1);
}

}  // namespace

std::optional<Command> ReplayScript::next() {
    // Lines that give no command are passed over; at_ moves on each time, so the loop ends.
    while (at_ < text_.size()) {
        std::string why;
        if (std::optional<Command> c = parseCommand(lineAt(text_, at_), why)) return c;
    }
    return std::nullopt;
}

std::optional<ReplayScript> readReplay(const std::filesystem::path& file, const std::vector<std::string>& modes,
                                       std::string& error, const KeyTypes& keyTypes) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxReplayBytes) {
        error = file.string() + " is larger than a replay can be (" + std::to_string(kMaxReplayBytes >> 20) + " MiB)";
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<std::size_t>(in.gcount()));  // a file that shrank as it was read

    SessionRules rules(modes, false, keyTypes);
    bool any = false;
    int number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view line = lineAt(text, at);
        ++number;
        // Returns nullopt so that a caller can set the error and leave in one statement. The
        // number counts every line, those without a command too.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        std::string why;
        std::optional<Command> command = parseCommand(line, why);
        if (!command) {
            // No command and no reason means the line holds nothing to play.
            if (!why.empty()) return fail(why);
            continue;
        }
        if (!command->isReplayable()) return fail(std::string(1, '\'').append(formatCommand(*command)) + "' is not part of a replay");
        // `any` is set by commands alone, so lines without one may stand before the seed.
        if (!any && command->kind != Command::Kind::Seed) return fail("a replay begins with its seed (seed N)");
        if (why = rules.admit(*command); !why.empty()) return fail(why);
        any = true;
    }
    if (!any) {
        error = file.string() + " holds no replay";
        return std::nullopt;
    }
    return ReplayScript(std::move(text));
}

}  // namespace engine::replay
