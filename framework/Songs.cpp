/*
 * Offers the songs a run can play: a table built into the program, and the numbered property lists
 * in the player's songs folder. The folder is read into one shared map when first needed, and
 * again after rereadOwnSongs or when the data folder changes. songForRun turns the stored choice
 * into an index, songAt turns an index into a Song, and noteOf gives the note under a key from 1
 * to wrap - 1. Song numbers run one above indexes, so song 12 is at index 11.
 */
#include "framework/Songs.h"

#include <array>
#include <charconv>
#include <map>
#include <set>
#include <system_error>

#include "engine/audio/Audio.h"
#include "engine/files/ReadFile.h"
#include "engine/files/WritableFolder.h"
#include "engine/log/Log.h"
#include "engine/plist/PlistFile.h"
#include "framework/Random.h"
#include "framework/StoredKeys.h"

namespace {
// Row order matters: row i is song number i + 1 in the settings store, and the last row is what
// songAt falls back on. The number in each row is its wrap, so 54 means keys 1 to 53 are played.
const std::array<Song, 11>& gameSongs() {
    // The tunes are the ones the files hold (tools/contentgen/README.md says why some differ
    // from the file's name); the log keeps the names it has always written.
    static const std::array<Song, 11> songs{{
        {"ailisi.plist", 54, "爱丽丝", "Für Elise", "致爱丽丝", {}},
        {"sky.plist", 60, "天空之城", "Greensleeves", "绿袖子", {}},
        {"nongfu.plist", 50, "快乐农夫", "Old MacDonald", "王老先生有块地", {}},
        {"wedding.plist", 63, "梦中婚礼", "Bridal Chorus", "婚礼合唱", {}},
        {"kanong.plist", 85, "卡农", "Canon", "卡农", {}},
        {"ff.plist", 35, "最终幻想-素敌", "Ode to Joy", "欢乐颂", {}},
        {"entertainer.plist", 85, "The Entertainer", "The Entertainer", "艺人", {}},
        {"nobody.plist", 50, "Nobody", "Jingle Bells", "铃儿响叮当", {}},
        {"theDawn.plist", 54, "亡灵序曲", "Morning Mood", "晨景", {}},
        {"summer.plist", 104, "Summer", "The Blue Danube", "蓝色多瑙河", {}},
        {"liangzhu.plist", 71, "梁祝", "Jasmine Flower", "茉莉花", {}},
    }};
    return songs;
}

constexpr std::size_t kMaxTitle = 40;

// The number of bytes of the UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t utf8Length(const std::string& s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length: 0xE7 >> 4 is 14, so three bytes. A lone
    // continuation byte such as 0x85 fits no pattern and gives 0.
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return 0;
    if (n == 2 && c < 0xc2) return 0;  // overlong
    return n;
}

std::string latin1ToUtf8(unsigned char c) {
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    // 0xE9 becomes 0xC3 0xA9: its top two bits go into the first byte, its low six into the
    // second.
    return {static_cast<char>(0xc0 | c >> 6), static_cast<char>(0x80 | (c & 0x3f))};
}

// A folder of songs is the player's, but bounded all the same.
constexpr std::uintmax_t kMaxSongFileBytes = 1024 * 1024;

// A file 12.plist is song 12; other names are not songs.
std::optional<int> songNumberOf(const std::filesystem::path& file) {
    if (file.extension() != ".plist") return std::nullopt;
    const std::string stem = file.stem().string();
    int n = 0;
    auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), n);
    // The whole stem has to be the number, so 12a is refused, and so is 012, which would otherwise
    // claim the same number as 12. An empty stem fails in from_chars, before stem[0] is looked at.
    if (ec != std::errc() || end != stem.data() + stem.size() || n < kFirstOwnSong || stem[0] == '0') return std::nullopt;
    return n;
}

std::optional<Song> readOwnSong(const std::filesystem::path& path, int number) {
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) > kMaxSongFileBytes || ec) return std::nullopt;
    const auto bytes = engine::files::readFile(path);
    if (!bytes) return std::nullopt;
    auto dict = engine::parsePlistDictionary(*bytes);
    if (!dict) return std::nullopt;
    // Notes count as an unbroken run of keys from 1: with 1, 2 and 4 present the count is 2 and
    // wrap becomes 3.
    int count = 0;
    while (count < kMaxSongNotes && dict->find(std::to_string(count + 1))) ++count;
    if (count == 0) return std::nullopt;
    std::string title = cleanTitle(dict->stringValue("title"));
    if (title.empty()) title = "Song " + std::to_string(number);
    return Song{path.string(), count + 1, title, title, title,
                std::make_shared<const engine::PlistDictionary>(std::move(*dict))};
}

struct OwnSongs {
    bool read = false;
    std::filesystem::path folder;  // read from: a new data folder is read afresh
    std::map<int, Song> byNumber;
};

OwnSongs& ownSongsState() {
    static OwnSongs songs;
    return songs;
}

const std::map<int, Song>& ownSongs() {
    OwnSongs& own = ownSongsState();
    const std::filesystem::path folder = ownSongsFolder();
    if (own.read && own.folder == folder) return own.byNumber;
    // Set before the listing, so a folder that is missing gives an empty map, kept until the next
    // reread rather than looked for on each call.
    own.read = true;
    own.folder = folder;
    own.byNumber.clear();
    std::error_code ec;
    const std::filesystem::directory_iterator end;
    for (auto entry = std::filesystem::directory_iterator(folder, ec); !ec && entry != end; entry.increment(ec)) {
        const std::optional<int> number = songNumberOf(entry->path().filename());
        if (!number || !entry->is_regular_file()) continue;
        // Only songs that could be read count toward the limit. Directory order is unspecified, so
        // song numbers do not decide which ones are left out.
        if (static_cast<int>(own.byNumber.size()) >= kMaxOwnSongs) {
            engine::log::error("more than %d songs in %s: the rest are not read", kMaxOwnSongs, folder.c_str());
            break;
        }
        if (std::optional<Song> song = readOwnSong(entry->path(), *number)) own.byNumber.emplace(*number, std::move(*song));
        else engine::log::error("song file %s is not a song: not offered", entry->path().c_str());
    }
    return own.byNumber;
}
}  // namespace

std::string cleanTitle(const std::string& raw) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < raw.size() && characters < kMaxTitle;) {
        std::size_t n = utf8Length(raw, i);
        std::string piece = n ? raw.substr(i, n) : latin1ToUtf8(static_cast<unsigned char>(raw[i]));
        i += n ? n : 1;
        const auto first = static_cast<unsigned char>(piece[0]);
        // The two-byte case is U+0080 to U+009F, held in UTF-8 as 0xC2 0x80 to 0xC2 0x9F.
        if (first < 0x20 || first == 0x7f || (piece.size() == 2 && first == 0xc2 && static_cast<unsigned char>(piece[1]) < 0xa0))
            piece = " ";  // control characters
        // Drops leading spaces and folds runs into one, uncounted: tab, A, two newlines, B comes
        // out as "A B", three characters.
        if (piece == " " && (out.empty() || out.back() == ' ')) continue;
        out += piece;
        ++characters;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::filesystem::path ownSongsFolder() { return engine::files::writableFolder() / "songs"; }

// Only lowers the flag: the map is cleared at the next ownSongs call, and references songAt gave
// to the player's songs end there.
void rereadOwnSongs() { ownSongsState().read = false; }

const Song& songAt(int index) {
    const auto& game = gameSongs();
    if (index >= 0 && index < static_cast<int>(game.size())) return game[static_cast<std::size_t>(index)];
    if (index + 1 >= kFirstOwnSong) {
        const auto& own = ownSongs();
        if (auto found = own.find(index + 1); found != own.end()) return found->second;
    }
    // Reached by negative indexes and by numbers that have no song in the folder.
    return game.back();
}

int noteOf(const Song& song, int key) {
    auto dict = song.notes ? song.notes : engine::loadPlistDictionary(song.file);
    return dict ? dict->intValue(std::to_string(key), 0) : 0;
}

std::string noteFile(int note) { return std::to_string(note) + ".mp3"; }

// Rows of seven: index 7 gives 10 * 2 + 0 + 1 = 21, index 20 gives 10 * 3 + 6 + 1 = 37.
int pianoNoteForIndex(int index) { return 10 * (index / 7 + 1) + index % 7 + 1; }

std::vector<int> songNumbers() {
    std::vector<int> numbers;
    for (int n = 0; n <= static_cast<int>(gameSongs().size()); ++n) numbers.push_back(n);
    for (const auto& [number, song] : ownSongs()) numbers.push_back(number);
    return numbers;
}

int songForRun(engine::Store& store, engine::Audio& audio, int drawFrom) {
    const int chosen = keys::read(store, keys::songNumber);
    const bool gameSong = chosen >= 1 && chosen <= static_cast<int>(gameSongs().size());
    // A stored number whose song is no longer in the folder counts as no choice, and the drawn
    // song is played.
    const bool ownSong = chosen >= kFirstOwnSong && ownSongs().count(chosen) > 0;
    // Drawn either way, so that a seed lays the same board whatever the song: a replay still
    // plays on a machine without the player's song.
    const int drawn = getRandomNumber(0, drawFrom);
    const int index = gameSong || ownSong ? chosen - 1 : drawn;
    engine::log::write("!!numMusic : %d !!", index);
    if (ownSong) {
        const Song& song = songAt(index);
        // The set asks for each note once, however often the melody repeats it; 0 is skipped
        // because it stands for silence.
        std::set<int> notes;
        for (int key = 1; key < song.wrap; ++key) notes.insert(noteOf(song, key));
        for (int note : notes)
            if (note > 0) audio.preload(noteFile(note));
    }
    return index;
}
