/*
 * Turns MIDI files into songs of the player's own: a file is parsed, reduced to one line of notes,
 * written as a numbered plist into the own songs' folder, and the song list is reread. Picking the
 * melody touches no disk, so a file can be turned down before anything is written. A single import
 * reports failure as an empty optional with the reason in `fault`; the pass over the dropped files
 * logs that reason and goes on with the next file. Numbers and the song limit come from the list,
 * which is why each import rereads it.
 */
#include "framework/SongImport.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <map>
#include <system_error>

#include "engine/files/ReadFile.h"
#include "engine/files/WritableFolder.h"
#include "engine/log/Log.h"
#include "framework/Songs.h"

namespace {

// Keys outside this range are moved by whole octaves. It is wider than an octave, so a key moved
// in from one side cannot overshoot the other.
constexpr int kLowestKey = 36, kHighestKey = 96;
constexpr int kDrums = 10;
constexpr std::size_t kDroppedPerStart = 50;

// Quotes stay as they are: the text goes between tags, not into an attribute.
std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// Notes are keyed by position, counted from 1: {160, 164} becomes key 1 with 160 and key 2 with
// 164, followed by the title.
std::string songPlist(const std::vector<int>& notes, const std::string& title) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (std::size_t i = 0; i < notes.size(); ++i)
        xml += "\t<key>" + std::to_string(i + 1) + "</key>\n\t<string>" + std::to_string(notes[i]) + "</string>\n";
    xml += "\t<key>title</key>\n\t<string>" + xmlEscaped(title) + "</string>\n</dict>\n</plist>\n";
    return xml;
}

// One past the highest number listed, and at least kFirstOwnSong; a gap left lower down is not
// filled.
int nextSongNumber() {
    int next = kFirstOwnSong;
    for (int n : songNumbers()) next = std::max(next, n + 1);
    return next;
}

bool isMidiName(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // Through unsigned char, because tolower is undefined for negative values, which a plain char
    // of a non-ASCII name can have.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".mid" || ext == ".midi";
}

// A number.mid beside number.plist (12.mid, 12.plist) is a song's original, already imported.
bool isKeptOriginal(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    // Takes the error instead of throwing; a lookup that fails counts as no plist.
    std::error_code ec;
    return !stem.empty() && std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); }) &&
           std::filesystem::exists(file.parent_path() / (stem + ".plist"), ec);
}

}  // namespace

// `track` counts from 1. Without it the track with the most notes outside the drum channel is
// taken, and on a tie the earlier one, since only a larger count replaces the choice.
std::optional<std::vector<int>> melodyOf(const engine::midi::File& file, std::optional<int> track, std::string& fault) {
    auto withoutDrums = [](const engine::midi::Track& t) {
        std::vector<engine::midi::NoteOn> notes;
        for (const auto& n : t.notes)
            if (n.channel != kDrums) notes.push_back(n);
        return notes;
    };
    std::vector<engine::midi::NoteOn> chosen;
    if (track) {
        if (*track < 1 || *track > static_cast<int>(file.tracks.size())) {
            fault = "there is no track " + std::to_string(*track) + " (the file has " + std::to_string(file.tracks.size()) + ")";
            return std::nullopt;
        }
        chosen = withoutDrums(file.tracks[static_cast<std::size_t>(*track - 1)]);
    } else {
        for (const auto& t : file.tracks) {
            auto notes = withoutDrums(t);
            if (notes.size() > chosen.size()) chosen = std::move(notes);
        }
    }
    // The highest note of each moment: the melody sits on top of its chords.
    std::map<int, int> highest;
    for (const auto& n : chosen) {
        // The first key at a moment is inserted and later ones can only raise it: 60, 67 and 64 at
        // the same pulse leave 67. The map also puts the moments in time order, whatever order the
        // notes came in.
        auto [it, added] = highest.emplace(n.pulses, n.key);
        if (!added) it->second = std::max(it->second, n.key);
    }
    std::vector<int> melody;
    for (auto [pulses, key] : highest) {
        while (key < kLowestKey) key += 12;
        while (key > kHighestKey) key -= 12;
        // A song stores 100 plus the key, after the octave shift: key 30 is raised to 42 and
        // stored as 142, key 100 is lowered to 88 and stored as 188.
        melody.push_back(100 + key);
    }
    if (static_cast<int>(melody.size()) < kMinSongNotes) {
        fault = (track ? "track " + std::to_string(*track) + " has " : "the melody has ") + std::to_string(melody.size()) +
                " notes (a song needs at least " + std::to_string(kMinSongNotes) + ")";
        return std::nullopt;
    }
    if (static_cast<int>(melody.size()) > kMaxSongNotes) {
        fault = "the melody has " + std::to_string(melody.size()) + " notes (at most " + std::to_string(kMaxSongNotes) + ")";
        return std::nullopt;
    }
    return melody;
}

// All checks of the file itself come before the folder is made, so a rejected file leaves nothing
// behind. `fault` is meaningful only when the result is empty.
std::optional<ImportedSong> importSong(const std::filesystem::path& midi, const ImportChoice& choice, std::string& fault) {
    std::error_code ec;
    // The size is asked first, so that an oversized file is never read into memory.
    const std::uintmax_t size = std::filesystem::file_size(midi, ec);
    if (ec) return fault = ec.message(), std::nullopt;
    if (size > engine::midi::kMaxBytes)
        return fault = "larger than " + std::to_string(engine::midi::kMaxBytes / 1024) + " KiB", std::nullopt;
    const auto bytes = engine::files::readFile(midi);
    if (!bytes) return fault = "cannot be read", std::nullopt;
    const std::optional<engine::midi::File> file = engine::midi::parse(*bytes, fault);
    if (!file) return std::nullopt;
    const std::optional<std::vector<int>> melody = melodyOf(*file, choice.track, fault);
    if (!melody) return std::nullopt;

    // The first track's name is the sequence's in a format 1 file; else the first there is.
    std::string title = choice.title ? cleanTitle(*choice.title) : std::string();
    // A title given by the caller keeps the track names out, even if cleaning empties it; the file
    // name is then next in line.
    for (std::size_t t = 0; !choice.title && title.empty() && t < file->tracks.size(); ++t)
        title = cleanTitle(file->tracks[t].name);
    if (title.empty()) title = cleanTitle(midi.stem().string());
    if (title.empty()) title = "Untitled";

    // Counts the player's own songs, taking every number below kFirstOwnSong as listed: if that
    // were 13, a list of 15 songs would hold 15 - 13 + 1 = 3 of them.
    if (static_cast<int>(songNumbers().size()) - kFirstOwnSong + 1 >= kMaxOwnSongs)
        return fault = "there are " + std::to_string(kMaxOwnSongs) + " songs of your own already", std::nullopt;
    const std::filesystem::path folder = ownSongsFolder();
    std::filesystem::create_directories(folder, ec);
    if (ec) return fault = "cannot make the folder " + folder.string() + ": " + ec.message(), std::nullopt;
    const std::string xml = songPlist(*melody, title);
    // Another import at the same moment, or a song file the list did not take (unreadable),
    // may hold the number: the next one is tried.
    int number = nextSongNumber();
    // Only a number already in use leads to another try, up to 101 in all; any other write error
    // ends the import at once.
    for (int attempt = 0;; ++attempt, ++number) {
        if (engine::files::writeNewFileAtomically(folder / (std::to_string(number) + ".plist"),
                                                  {reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()}))
            break;
        if (errno != EEXIST || attempt == 100) return fault = "the song could not be written into " + folder.string(), std::nullopt;
    }
    // Without this the next import in the same pass would count and number from the old list.
    rereadOwnSongs();
    return ImportedSong{number, title, static_cast<int>(melody->size())};
}

void importDroppedSongs() {
    const std::filesystem::path folder = ownSongsFolder();
    std::error_code ec;
    std::vector<std::filesystem::path> dropped;
    const std::filesystem::directory_iterator end;
    // A missing folder sets `ec` and the loop is skipped, leaving nothing to import.
    for (auto entry = std::filesystem::directory_iterator(folder, ec); !ec && entry != end; entry.increment(ec))
        if (entry->is_regular_file() && isMidiName(entry->path()) && !isKeptOriginal(entry->path()))
            dropped.push_back(entry->path());
    // Directory order is unspecified; sorting makes the choice of files and the numbers they get
    // follow their paths.
    std::sort(dropped.begin(), dropped.end());
    // Each is read whole: a start takes a bounded number, the rest wait for the next.
    if (dropped.size() > kDroppedPerStart) {
        engine::log::error("%zu MIDI files in %s: %zu imported now, the rest at the next starts", dropped.size(),
                           folder.c_str(), kDroppedPerStart);
        dropped.resize(kDroppedPerStart);
    }
    for (const auto& midi : dropped) {
        std::string fault;
        const std::optional<ImportedSong> song = importSong(midi, {}, fault);
        if (!song) {
            engine::log::error("song %s not imported: %s", midi.c_str(), fault.c_str());
            continue;
        }
        const std::filesystem::path kept = folder / (std::to_string(song->number) + ".mid");
        // The new name marks the file as done: tune.mid imported as song 12 becomes 12.mid beside
        // 12.plist, which isKeptOriginal passes over at the next start. RENAME_NOREPLACE keeps a
        // 12.mid that is already there from being overwritten.
        if (::renameat2(AT_FDCWD, midi.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) != 0)
            ec = std::error_code(errno, std::generic_category());
        engine::log::write("imported %s as song %d: %s (%d notes)", midi.filename().c_str(), song->number,
                           song->title.c_str(), song->notes);
        if (ec) engine::log::error("%s stays as it is (%s): it will be imported again", midi.c_str(), ec.message().c_str());
    }
}
