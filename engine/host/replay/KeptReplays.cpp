/*
 * Walks the .txt files of a folder, takes the key and value from each one's `record` line and
 * compares the value with what the store holds under that key; on a mismatch the file is renamed.
 */
#include "engine/host/replay/KeptReplays.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/host/replay/Command.h"
#include "engine/host/replay/Lines.h"
#include "engine/log/Log.h"

namespace engine::replay {
namespace {

// The set-up comes first and is short; a file that goes on longer without starting the game
// is not read to its end.
constexpr int kMaxSetUpLines = 4096;

// Lines that do not parse are passed over like blank ones. A file that cannot be opened gives
// nullopt, and the caller leaves it alone.
std::optional<Command> recordLineOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    int lines = 0;
    for (std::optional<std::string> line; lines < kMaxSetUpLines && (line = nextLine(in)); ++lines) {
        std::string why;
        std::optional<Command> c = parseCommand(*line, why);
        if (!c) continue;
        if (c->kind == Command::Kind::Record) return c;
        // A `record` line after the first tick or input is not looked for.
        if (c->needsGame()) break;
    }
    return std::nullopt;
}

}  // namespace

void setAsideUnmatchedReplays(const std::filesystem::path& folder, Store& store) {
    std::error_code ec;
    const std::filesystem::directory_iterator end;
    // With the error code nothing is thrown: a missing folder just means no loop.
    for (auto entry = std::filesystem::directory_iterator(folder, ec); !ec && entry != end; entry.increment(ec)) {
        const std::filesystem::path& file = entry->path();
        std::error_code kind;
        // symlink_status looks at the entry itself, so links are skipped. Files already set aside
        // end in .unmatched and do not match either.
        if (file.extension() != ".txt" || entry->symlink_status(kind).type() != std::filesystem::file_type::regular)
            continue;
        const std::optional<Command> record = recordLineOf(file);
        if (!record) continue;
        const std::optional<std::string> stored = store.readAsText(record->name);
        // Compared as text. A key the store does not hold gives nullopt, which equals no value, so
        // that replay is set aside too.
        if (stored == record->value) continue;
        const std::filesystem::path aside = file.string() + ".unmatched";
        if (std::rename(file.c_str(), aside.c_str()) != 0) {
            log::error("%s plays to %s %s, which the store does not hold, and cannot be set aside", file.c_str(),
                       record->name.c_str(), record->value.c_str());
            continue;
        }
        log::error("%s plays to %s %s but the store holds %s: set aside as %s", file.c_str(), record->name.c_str(),
                   record->value.c_str(), stored ? stored->c_str() : "nothing", aside.filename().c_str());
    }
}

}  // namespace engine::replay
