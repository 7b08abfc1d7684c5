/*
 * Turns the command line's option and value pairs into one song import and reports the outcome on
 * the terminal. isImportSongCommand lets the caller choose this path before runImportSongCommand
 * parses the arguments, sets the writable folder and passes file and choice to importSong. Both
 * parse and importSong signal failure with an empty optional and a text, which ends the run with
 * status 2.
 */
#include "app/ImportSongCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

#include "engine/files/WritableFolder.h"
#include "framework/SongImport.h"

namespace {

struct ImportOptions {
    std::string file;
    ImportChoice choice;
    std::optional<std::string> dataFolder;
};

std::optional<ImportOptions> parse(const std::vector<std::string>& args, std::string& error) {
    ImportOptions o;
    // Kept apart from the file name, so an empty name still counts as given.
    bool named = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--import-song" && a != "--title" && a != "--track" && a != "--data") {
            error = "unknown option '" + a + "' for --import-song";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // The value is taken as it stands, even if it looks like an option: "--title --track" sets
        // the title to "--track". A repeated option keeps its last value.
        const std::string& v = args[++i];
        if (a == "--import-song") {
            o.file = v;
            named = true;
        } else if (a == "--title") {
            o.choice.title = v;
        } else if (a == "--data") {
            o.dataFolder = v;
        } else {
            int n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // Parsing stops at the first character that doesn't fit, so "3x" yields 3 and only the
            // end check rejects it; ec catches an empty or overflowing value.
            if (ec != std::errc() || end != v.data() + v.size() || n < 1) {
                error = "--track needs a track number from 1, not '" + v + "'";
                return std::nullopt;
            }
            o.choice.track = n;
        }
    }
    if (!named) error = "--import-song needs a file";
    return named ? std::optional(o) : std::nullopt;
}

}  // namespace

bool isImportSongCommand(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--import-song") != args.end();
}

int runImportSongCommand(const std::vector<std::string>& args, const std::string& program) {
    std::string error;
    const std::optional<ImportOptions> options = parse(args, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return 2;
    }
    engine::files::setWritableFolder(options->dataFolder ? std::filesystem::path(*options->dataFolder)
                                                         : engine::files::defaultWritableFolder(program));
    std::string fault;
    const std::optional<ImportedSong> song = importSong(options->file, options->choice, fault);
    if (!song) {
        std::fprintf(stderr, "%s: %s: %s\n", program.c_str(), options->file.c_str(), fault.c_str());
        return 2;
    }
    std::printf("imported as song %d: %s (%d notes)\n", song->number, song->title.c_str(), song->notes);
    return 0;
}
