// `staccato --import-song`: a MIDI file the test writes becomes a song of the player's own, or
// is refused with one line and nothing written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/MidiBytes.h"
#include "tests/support/TempFolder.h"

using namespace midi_bytes;

namespace {

// The outcome of one run of the program: its exit status, or -1 if it did not exit normally, and
// all it printed on each stream.
struct Result {
    int status;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a caller cannot tell a missing file
// from an empty one.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Only key and channel are set; the other fields keep the defaults of Note.
std::vector<Note> keys(std::initializer_list<int> list, int channel = 1) {
    std::vector<Note> notes;
    for (int k : list) notes.push_back({.key = k, .channel = channel});
    return notes;
}

// The note numbers of a song file, in key order.
std::vector<int> songNotes(const std::string& plist) {
    std::vector<int> notes;
    // Counts up from key 1 and stops at the first number not found, so a gap in the keys cuts the
    // list short there. The search text includes the closing tag, the line break and the tab, so
    // key 1 does not match key 11, but the test depends on that exact layout.
    for (int key = 1;; ++key) {
        const std::string at = "<key>" + std::to_string(key) + "</key>\n\t<string>";
        const std::size_t p = plist.find(at);
        if (p == std::string::npos) return notes;
        // stoi takes the digits at the start of the string value and ignores whatever follows
        // them.
        notes.push_back(std::stoi(plist.substr(p + at.size())));
    }
}

class ImportSong : public ::testing::Test {
protected:
    TempFolder folder;
    // Built from folder, so it must stay declared after it. The directory itself is not created
    // here: the program has to do that, or a test that needs it beforehand.
    std::filesystem::path data = folder / "data";

    std::filesystem::path write(const std::string& name, const Bytes& bytes) {
        const auto path = folder / name;
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before the program reads it. A second write under the same name replaces the
        // first.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Runs the real program through the shell, with both output streams sent to files that the
    // next run overwrites; the Result therefore carries their contents. The single quotes keep a
    // path such as "out of range.mid" in one piece. extra goes in unquoted so that it can hold
    // several options, and must quote its own values.
    Result import(const std::filesystem::path& midi, const std::string& extra = "") {
        const std::string command = std::string(STACCATO_BINARY) + " --import-song '" + midi.string() + "' --data '" +
                                    data.string() + "' " + extra + " >'" + (folder / "out").string() + "' 2>'" +
                                    (folder / "err").string() + "'";
        const int raw = std::system(command.c_str());
        // system returns a wait status, not the exit code, so it has to be unpacked before a test
        // can compare it with 0 or 2.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(folder / "out"), slurp(folder / "err")};
    }
};

TEST_F(ImportSong, EachFileGivesTheMelodyAsNoteNumbers) {
    // extra holds further command line options, and notes the numbers expected in the song file,
    // not the keys put into the MIDI file.
    struct Case {
        const char* name;
        Bytes file;
        std::string extra;
        std::string title;
        std::vector<int> notes;
    };
    // Four chords (the top note not always last), then four single notes.
    std::vector<Note> chords = keys({60, 67, 64, 62, 65, 69, 71, 67, 64, 72, 65, 69, 72, 71, 69, 67});
    // The first two notes of each group of three get length 0, so all three fall at the same
    // moment. The groups 60 67 64, 62 65 69, 71 67 64 and 72 65 69 then give 67, 69, 71 and 72.
    for (std::size_t i = 0; i < 12; ++i)
        if (i % 3 != 2) chords[i].length = 0;
    // A drum note of length 0 goes before each melody note, so the track holds sixteen notes while
    // the expected song has eight.
    std::vector<Note> withDrums;
    for (int k : {72, 74, 76, 77, 79, 81, 83, 84}) {
        withDrums.push_back({.key = 36, .channel = 10, .length = 0});
        withDrums.push_back({.key = k});
    }
    // An expected number is the MIDI key plus 100, once the key has been moved by octaves into 36
    // to 96. Key 0 goes up three octaves to 36 and gives 136; 97 goes down one to 85 and gives
    // 185; 127 goes down three to 91 and gives 191. In the two-track files the first track has
    // only a title, so --track 2 means the first one with notes.
    const std::vector<Case> cases = {
        {"scale with a sharp (Für Elise's D#)", file({trackEvents(keys({76, 75, 76, 75, 76, 71, 74, 72, 69}), "Elise")}),
         "", "Elise", {176, 175, 176, 175, 176, 171, 174, 172, 169}},
        {"chords give their highest note",
         file({trackEvents(chords, "Chords")}), "", "Chords", {167, 169, 171, 172, 172, 171, 169, 167}},
        {"two tracks: the one with more notes", file({trackEvents({}, "Two Tracks"), trackEvents(keys({60, 62, 64, 65, 67, 69, 71, 72})),
                                                      trackEvents(keys({48, 50, 52, 53, 55, 57, 59, 60, 62}))}),
         "", "Two Tracks", {148, 150, 152, 153, 155, 157, 159, 160, 162}},
        {"two tracks: --track chooses", file({trackEvents({}, "Two Tracks"), trackEvents(keys({60, 62, 64, 65, 67, 69, 71, 72})),
                                               trackEvents(keys({48, 50, 52, 53, 55, 57, 59, 60, 62}))}),
         "--track 2 --title 'My <Song>'", "My <Song>", {160, 162, 164, 165, 167, 169, 171, 172}},
        {"drums on channel 10 are left out", file({trackEvents(withDrums, "Drums")}), "", "Drums",
         {172, 174, 176, 177, 179, 181, 183, 184}},
        {"notes out of range move by octaves", file({trackEvents(keys({0, 24, 35, 36, 96, 97, 108, 127}))}), "",
         "out of range", {136, 136, 147, 136, 196, 185, 196, 191}},
    };
    // The cases share one data folder, so each import takes the next number, from 12 upwards, and
    // the order of the list matters.
    int number = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case has no track name, so its title must come from the file name; the other
        // files can all be called song.mid.
        const auto midi = write(std::string(c.title == "out of range" ? "out of range" : "song") + ".mid", c.file);
        const Result r = import(midi, c.extra);
        // Ends the whole test on a failure, since a song that was not written would shift the
        // numbers of those after it.
        ASSERT_EQ(r.status, 0) << r.err;
        std::string shown = c.title;
        EXPECT_EQ(r.out, "imported as song " + std::to_string(number) + ": " + shown + " (" +
                             std::to_string(c.notes.size()) + " notes)\n");
        const std::string song = slurp(data / "songs" / (std::to_string(number) + ".plist"));
        EXPECT_EQ(songNotes(song), c.notes);
        EXPECT_EQ(songNotes(song).size(), c.notes.size()) << "keys 1 to w - 1 and nothing else numbered";
        ++number;
    }
    // One name for each case: a leftover file of any kind in the songs folder would raise the
    // count.
    EXPECT_EQ(TempFolder::namesIn(data / "songs").size(), cases.size()) << "no temporary file is left";
}

TEST_F(ImportSong, ABadFileIsRefusedWithOneLineAndNothingWritten) {
    // Eight notes, the fewest a song may have, so that the damaged copies made from it fail for
    // their damage and not for their length.
    const Bytes good = file({trackEvents(keys({60, 62, 64, 65, 67, 69, 71, 72}))});
    Bytes truncated = good;
    // The track's length field stays as it was and now promises three bytes more than the file
    // holds.
    truncated.resize(good.size() - 3);
    Bytes lengthPast = header(0, 1);
    append(lengthPast, chunk("MTrk", trackEvents(keys({60, 62, 64, 65, 67, 69, 71, 72}))));
    // The header takes 14 bytes, then come four letters of chunk type and a four-byte length with
    // its high byte first, so index 21 is the low byte of the length.
    lengthPast[14 + 7] += 40;  // the track's length claims more than is there
    Bytes running = header(0, 1);
    // After the first delta time comes 0x3c, a data byte, with no earlier status byte in the track
    // that it could continue.
    append(running, chunk("MTrk", {0x00, 0x3c, 0x64, 0x00, 0xff, 0x2f, 0x00}));
    // The length bytes 80 00 00 00 make 2147483648, one more than a signed 32-bit number can hold.
    Bytes huge = {'M', 'T', 'h', 'd', 0x80, 0x00, 0x00, 0x00, 0, 0, 0, 1, 0, 96};
    Bytes cut = good;
    // Works out as 14 + 5 = 19 bytes: the whole header and five of the eight bytes that open the
    // track chunk.
    cut.resize(good.size() - (good.size() - 14) + 5);  // half of a chunk's frame
    Bytes tooMany;
    {
        std::vector<Note> notes;
        // One note over the limit of 5000. The keys go round from 60 to 71, so the count is the
        // only thing wrong with them.
        for (int i = 0; i < 5001; ++i) notes.push_back({.key = 60 + i % 12});
        tooMany = file({trackEvents(notes)});
    }
    struct Case {
        const char* name;
        Bytes bytes;
        std::string fault;
    };
    // Each fault is a part of the message to look for, not the whole line. In the SMPTE case the
    // division 0xe728 has its top bit set, which is how a MIDI header marks that kind of timing.
    const std::vector<Case> cases = {
        {"a truncated track", truncated, "runs past the end of the file"},
        {"a truncated chunk", cut, "a truncated chunk at byte 14"},
        {"a length field past the file", lengthPast, "a chunk length of"},
        {"running status at a track's start", running, "running status at the start of track 1"},
        {"zero tracks", header(1, 0), "no tracks"},
        {"a header claiming 2^31 bytes", huge, "a header length of 2147483648 bytes runs past the end of the file"},
        {"not MIDI", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a MIDI file"},
        {"format 2", [] { Bytes b = header(2, 1); append(b, chunk("MTrk", trackEvents({}))); return b; }(),
         "format 2 (independent sequences) is not supported"},
        {"SMPTE timing", [] { Bytes b = header(0, 1, 0xe728); append(b, chunk("MTrk", trackEvents({}))); return b; }(),
         "SMPTE timing is not supported"},
        {"seven notes", file({trackEvents(keys({60, 62, 64, 65, 67, 69, 71}))}), "7 notes (a song needs at least 8)"},
        {"5001 notes", tooMany, "5001 notes (at most 5000)"},
        {"over the size cap", Bytes(600 * 1024, 0), "larger than 512 KiB"},
    };
    // A song already there is not touched by a refused one.
    ASSERT_EQ(import(write("first.mid", good)).status, 0);
    // Read after the one accepted import, as the contents that every refusal below must leave as
    // they are.
    const std::string before = slurp(data / "songs" / "12.plist");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto midi = write("bad.mid", c.bytes);
        const Result r = import(midi);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // rfind with position 0 matches only at the very start, so this checks that the line opens
        // with the program's name and the path.
        EXPECT_EQ(r.err.rfind("staccato: " + midi.string() + ": ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.fault), std::string::npos) << r.err;
        // Counts line ends, so a second line of explanation would fail as well as a missing line
        // break.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(TempFolder::namesIn(data / "songs"), std::vector<std::string>{"12.plist"});
        EXPECT_EQ(slurp(data / "songs" / "12.plist"), before);
    }
}

TEST_F(ImportSong, MidiFilesDroppedIntoTheSongsFolderAreImportedAtTheNextStart) {
    // The program has not run yet in this data folder, so the test makes the songs folder itself.
    std::filesystem::create_directories(data / "songs");
    const Bytes ode = file({trackEvents(keys({64, 64, 65, 67, 67, 65, 64, 62, 60, 60, 62, 64}))});
    std::ofstream(data / "songs" / "Ode.mid", std::ios::binary)
        .write(reinterpret_cast<const char*>(ode.data()), static_cast<std::streamsize>(ode.size()));
    std::ofstream(data / "songs" / "broken.mid") << "not a song";
    // One command is piped to the headless game, whose input then ends. The status of a pipeline
    // is that of its last command, so the check below sees the game's own exit code, not that of
    // echo.
    const std::string command = "echo 'tick 1' | " + std::string(STACCATO_BINARY) + " --headless --data '" +
                                data.string() + "' 2>'" + (folder / "err").string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The imported file has taken its song's number, Ode.mid becoming 12.mid beside 12.plist,
    // while the refused one keeps its name and place. The game still exits with 0.
    EXPECT_EQ(TempFolder::namesIn(data / "songs"), (std::vector<std::string>{"12.mid", "12.plist", "broken.mid"}));
    EXPECT_EQ(songNotes(slurp(data / "songs" / "12.plist")).size(), 12u);
    const std::string log = slurp(folder / "err");
    EXPECT_NE(log.find("song " + (data / "songs" / "broken.mid").string() + " not imported: not a MIDI file"),
              std::string::npos)
        << log;
}

}  // namespace
