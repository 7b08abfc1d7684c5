/*
 * Plays songs one tap at a time through a game opened up for the tests and compares the sounds
 * with the notes in the song data. Smaller tests cover piano notes, seeded random numbers and the
 * time text. The last test writes song files into the data folder and checks the list read from
 * them. Song data is kept once loaded, so a test that changes the files must have it forgotten or
 * read again before using it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/GameFixture.h"
#include "engine/plist/PlistFile.h"
#include "framework/Random.h"
#include "framework/Songs.h"
#include "framework/TimeText.h"
#include "modes/classic/Classic.h"

using namespace engine;

namespace {

class NoteProbe : public Classic {
public:
    using Classic::_noteCursor;
    using Classic::_songIndex;
    using Classic::_soundMode;
    using Classic::playNextNote;
};

class Notes : public GameFixture {
protected:
    // The song is set once the scene is up, before the first tap. The scene owns the game, so the
    // pointer is good only until another scene is shown.
    NoteProbe* start(int song) {
        show(ModeLayer::sceneWith<NoteProbe>());
        auto* game = dynamic_cast<NoteProbe*>(Director::instance().runningScene()->children().front().get());
        game->_songIndex = song;
        return game;
    }
};

// The cursor holds the key played last. With wrap 35 the keys run from 1 to 34, and tap 35 plays
// key 1 again. Index 42 names none of the game's eleven songs and still finds one, with wrap 71.
TEST_F(Notes, TheCursorWrapsToKeyOneAtEachSongsWrapValue) {
    struct Case { int index; int wrap; };
    for (Case c : {Case{9, 104}, Case{5, 35}, Case{0, 54}, Case{42, 71}}) {
        SCOPED_TRACE(c.index);
        NoteProbe* game = start(c.index);
        std::vector<std::string> sounds;
        for (int tap = 1; tap <= c.wrap; ++tap) {
            game->playNextNote();
            for (auto& s : played()) sounds.push_back(s);
        }
        ASSERT_EQ(sounds.size(), static_cast<std::size_t>(c.wrap));
        EXPECT_EQ(game->_noteCursor, 1);
        EXPECT_EQ(sounds.back(), sounds.front()) << "the tap after key w-1 plays key 1 again";
        EXPECT_EQ(sounds.front(), noteFile(noteOf(songAt(c.index), 1)));
    }
}

// The tens digit is the octave, 1 to 3, and the units digit the tone, 1 to 7: 27 passes, 18 and 41
// do not.
TEST_F(Notes, EverySongHoldsOnlyRealNotes) {
    for (int i = 0; i < 11; ++i) {
        const Song& song = songAt(i);
        for (int key = 1; key < song.wrap; ++key) {
            const int n = noteOf(song, key);
            EXPECT_TRUE(n / 10 >= 1 && n / 10 <= 3 && n % 10 >= 1 && n % 10 <= 7) << song.file << " key " << key << ": " << n;
        }
    }
}

TEST_F(Notes, AMissingKeyIsASilentTapAndTheNextKeyPlaysOn) {
    // A copy of the content whose first song lacks key "7".
    TempFolder content;
    for (const auto& entry : std::filesystem::directory_iterator(STACCATO_RESOURCES_DIR))
        std::filesystem::create_symlink(entry.path(), content / entry.path().filename().string());
    // The link has to go first: writing through it would overwrite the real song in the resources
    // folder.
    std::filesystem::remove(content / "ailisi.plist");
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    for (int key = 1; key < 54; ++key)
        if (key != 7) xml += "<key>" + std::to_string(key) + "</key><string>" + std::to_string(11 + key % 7) + "</string>";
    writeText(content / "ailisi.plist", xml + "</dict></plist>");
    files::setResourceRoot(content.path);
    forgetLoadedPlists();

    NoteProbe* game = start(0);
    for (int tap = 1; tap <= 6; ++tap) game->playNextNote();
    EXPECT_EQ(played().size(), 6u);
    game->playNextNote();
    EXPECT_TRUE(played().empty()) << "the seventh tap is silent";
    game->playNextNote();
    EXPECT_EQ(played(), std::vector<std::string>{noteFile(11 + 8 % 7)});

    // Both the root and the loaded lists are put back, or later tests could play the song with the
    // gap.
    files::setResourceRoot(STACCATO_RESOURCES_DIR);
    forgetLoadedPlists();
}

TEST_F(Notes, TheCursorAdvancesInEverySoundMode) {
    for (int mode : {1, 2, 3}) {
        NoteProbe* game = start(2);
        game->_soundMode = mode;
        for (int tap = 0; tap < 12; ++tap) game->playNextNote();
        EXPECT_EQ(game->_noteCursor, 12) << mode;
        EXPECT_EQ(played().size(), mode == 3 ? 0u : 12u) << mode;
    }
}

// An octave has seven tones: for index 13, 13 / 7 = 1 gives the second octave and the remainder 6
// the seventh tone, so 27.
TEST(PianoNotes, ButtonIndicesMapOntoTheThreeOctaves) {
    const std::pair<int, int> cases[] = {{0, 11}, {6, 17}, {7, 21}, {13, 27}, {14, 31}, {20, 37}};
    for (auto [index, note] : cases) EXPECT_EQ(pianoNoteForIndex(index), note) << index;
}

// The upper bound is left out, so 3 is the highest value and must turn up. With the override set,
// seedFromClock restarts the same series; clearing it at the end keeps the fixed seed from later
// tests.
TEST(RandomNumbers, StayInTheirRangeAndRepeatWithTheSameSeed) {
    system::setSeedOverride(123);
    system::seedFromClock();
    std::vector<int> first;
    for (int i = 0; i < 2000; ++i) {
        const int v = getRandomNumber(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        first.push_back(v);
    }
    EXPECT_NE(std::count(first.begin(), first.end(), 3), 0);
    system::seedFromClock();
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(getRandomNumber(0, 4), first[i]);
    system::setSeedOverride(std::nullopt);
}

// Below 60 the seconds carry three decimals; from 60 on they carry two, with no leading zero:
// 65.25 gives "1" and "5.25".
TEST(TimeTexts, SecondsUnderAMinuteThenMinutesAndSeconds) {
    struct Case { float t; bool minutes; const char* m; const char* s; };
    const Case cases[] = {
        {12.345f, false, "", "12.345"},
        {0, false, "", "0.000"},
        {59.9994f, false, "", "59.999"},
        {60.0f, true, "1", "0.00"},
        {65.25f, true, "1", "5.25"},
        {75.5f, true, "1", "15.50"},
        {600, true, "10", "0.00"},
    };
    for (const Case& c : cases) {
        const TimeText text = formatTime(c.t);
        EXPECT_EQ(text.minutesForm, c.minutes) << c.t;
        EXPECT_EQ(text.minutes, c.m) << c.t;
        EXPECT_EQ(text.seconds, c.s) << c.t;
    }
}

}  // namespace

namespace {

class OwnSongs : public GameFixture {
protected:
    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(data / "songs");
        std::ofstream(data / "songs" / name) << text;
    }
};

// The list holds 0 to 11 and then 12, the number in the file's name, while songAt counts one
// lower, so this song is songAt(11). Key 3 is absent, which makes the wrap 3 and leaves key 4
// unplayed, unlike the game's first song, which plays on past a gap.
TEST_F(OwnSongs, TheListTakesOnlySongFilesAndKeepsTheirTitlesShowable) {
    std::string title = "\x01Night\tsong ";
    for (int i = 0; i < 10; ++i) title += "and more ";
    write("12.plist", "<plist version=\"1.0\"><dict><key>1</key><string>160</string><key>2</key><string>173</string>"
                      "<key>4</key><string>170</string><key>title</key><string>" + title + "</string></dict></plist>");
    write("13.plist", "not a property list");
    write("014.plist", "<plist version=\"1.0\"><dict><key>1</key><string>160</string></dict></plist>");
    write("notes.txt", "");
    rereadOwnSongs();
    std::vector<int> expected(12);
    for (int i = 0; i < 12; ++i) expected[static_cast<std::size_t>(i)] = i;
    expected.push_back(12);
    EXPECT_EQ(songNumbers(), expected);
    const Song& song = songAt(11);
    EXPECT_EQ(song.title, "Night song and more and more and more an") << "forty characters, none a control";
    EXPECT_EQ(song.wrap, 3) << "keys 1 and 2: the song ends where its keys stop running";
    EXPECT_EQ(noteOf(song, 2), 173);
    EXPECT_EQ(songAt(12).file, songAt(10).file) << "a number with no song is the game's last";
}

}  // namespace
