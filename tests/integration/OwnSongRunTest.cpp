// A Classic run that plays a song of the player's own, chosen in the settings store: every
// correct tap plays the song's next note, in the song's order.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/SongImport.h"
#include "tests/integration/DriverRun.h"
#include "tests/support/MidiBytes.h"

using namespace engine;

namespace {

TEST_F(DriverRun, ClassicPlaysTheChosenImportedSongNoteByNote) {
    // Für Elise's opening, with its D#, then a run up from the A below middle C.
    const std::vector<int> keys = {76, 75, 76, 75, 76, 71, 74, 72, 69, 57, 60, 64, 69, 71};
    std::vector<midi_bytes::Note> notes;
    for (int k : keys) notes.push_back({.key = k});
    const midi_bytes::Bytes bytes = midi_bytes::file({midi_bytes::trackEvents(notes, "Elise")});
    std::ofstream(data / "elise.mid", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::string fault;
    const std::optional<ImportedSong> song = importSong(data / "elise.mid", {}, fault);
    ASSERT_TRUE(song) << fault;
    ASSERT_EQ(song->number, 12);

    ASSERT_TRUE(app.launched());
    driver = std::make_unique<Driver>(app, audio, *renderer, *store);
    run("store songNumber int 12");
    run("tick 80");
    run("tap 320 431");
    run("tick 25");
    run("tap 100 1100");  // Classic
    run("tick 25");
    run("sounds");

    // The song wraps after its last key: the first notes come round again.
    const int taps = static_cast<int>(keys.size()) + 3;
    tapLowestDarkTiles(taps, 8);
    std::string expected = "[";
    for (int tap = 0; tap < taps; ++tap)
        expected += std::string(tap ? "," : "") + "\"" + std::to_string(100 + keys[static_cast<std::size_t>(tap) % keys.size()]) + ".mp3\"";
    EXPECT_EQ(run("sounds"), expected + "]\n");
}

}  // namespace
