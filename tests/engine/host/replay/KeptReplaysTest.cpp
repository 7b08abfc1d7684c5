#include "engine/host/replay/KeptReplays.h"

#include <gtest/gtest.h>

#include "engine/store/sqlite/SqliteStore.h"
#include "tests/engine/log/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// What a kill between storing a record and keeping its replay leaves, beside replays that
// match: only the ones the store has moved past are set aside, and none is lost.
TEST(KeptReplays, AReplayTheStoreDoesNotHoldIsSetAside) {
    TempFolder folder;
    auto store = engine::SqliteStore::open(":memory:");
    store->writeInt("bestNumMode2", 40);
    store->writeFloat("bestTime", 8.47f);
    struct Case {
        const char* name;
        const char* text;
        bool kept;
    };
    const Case cases[] = {
        {"arcade.txt", "seed 1\nmode arcade\nrecord bestNumMode2 int 40\nlang en\ntick 5\n", true},
        {"classic.txt", "seed 1\nmode classic\nrecord bestTime float 25.33\nlang en\ntick 5\n", false},
        {"rush.txt", "seed 1\nmode rush\nrecord bestSpeedMode4 float 4.5\nlang en\ntick 5\n", false},
        {"zen.txt", "seed 1\nmode zen\nlang en\ntick 5\n", true},  // an older game's: it names nothing
        {"late.txt", "seed 1\ntick 5\nrecord bestTime float 1\n", true},  // not a set-up line
    };
    for (const Case& c : cases) writeText(folder / c.name, c.text);
    CapturedLines captured;
    engine::replay::setAsideUnmatchedReplays(folder.path, *store);
    for (const Case& c : cases) {
        const std::filesystem::path aside = folder / (std::string(c.name) + ".unmatched");
        EXPECT_EQ(std::filesystem::exists(folder / c.name), c.kept) << c.name;
        EXPECT_EQ(std::filesystem::exists(aside), !c.kept) << c.name;
        EXPECT_EQ(readText(c.kept ? folder / c.name : aside), c.text) << c.name;
    }
    EXPECT_EQ(captured.containing("set aside"), 2);
    EXPECT_EQ(captured.containing("the store holds 8.47"), 1);
}

}  // namespace
