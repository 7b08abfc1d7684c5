/*
 * Plays a session through the Director's input, ticks and store, and compares the text the
 * Recorder leaves with the replay expected. A RecordingSession joins the recorder to a real store,
 * and the game's side of the test goes through the Director while `store` stays reachable behind
 * it. The session must be closed before its file is read, because the last run of ticks is written
 * at the end.
 */
#include "engine/host/replay/Recorder.h"

#include <gtest/gtest.h>

#include "engine/host/replay/Command.h"
#include "engine/host/replay/RecordingSession.h"
#include "engine/files/WritableFolder.h"
#include "engine/scene/Director.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "engine/system/Language.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        // Fixes the language so that the expected text does not depend on the machine; it is
        // recorded as "zh".
        system::setLanguageOverride("zh_TW");
        std::string error;
        auto recorder = replay::Recorder::toFile(folder / "session.txt", error);
        ASSERT_TRUE(recorder) << error;
        session.emplace(std::move(recorder), *store);
        session->recorder().begin(5);
    }
    // The session goes first, while the store it refers to is still there. Resetting it again
    // after recorded() does nothing.
    void TearDown() override {
        session.reset();
        Director::instance().setStore(nullptr);
        system::setLanguageOverride(std::nullopt);
    }

    // Ends the session, so a test calls it once, after its last input.
    std::string recorded() {
        session.reset();
        return readText(folder / "session.txt");
    }
    static void ticks(long n) {
        for (long i = 0; i < n; ++i) Director::instance().tick();
    }

    TempFolder folder;
    // Declared before the session, which refers to it and so must be destroyed first.
    std::unique_ptr<SqliteStore> store = SqliteStore::open(":memory:");
    std::optional<replay::RecordingSession> session;
};

TEST_F(RecorderTest, EachInputFollowsTheTicksBeforeItAndTheSessionEndsWithTheLastOnes) {
    HostInput& input = Director::instance().input();
    // The id comes first here and last in the recorded line: "down 10.5 20 2".
    input.touchBegan({2, {10.5f, 20}});
    ticks(3);
    input.touchMoved({2, {11, 21}});
    input.touchEnded({2, {11, 21}});
    input.key("space", true);
    ticks(1);
    input.key("space", false);
    input.enteringBackground();
    input.enteredForeground();
    input.focusLost();
    input.pad("start", true);
    input.pad("start", false);
    ticks(2);
    EXPECT_EQ(recorded(),
              "seed 5\nlang zh\ndown 10.5 20 2\ntick 3\nmove 11 21 2\nup 11 21 2\nkey space\ntick 1\nkeyup space\n"
              "background\nforeground\nunfocus\npad start\npadup start\ntick 2\n");
}

TEST_F(RecorderTest, ALongWaitIsSplitIntoTicksADriverTakes) {
    // The limit is 216000 ticks for one command, so one tick more needs a second line.
    ticks(replay::kMaxTicksPerCommand + 1);
    EXPECT_EQ(recorded(), "seed 5\nlang zh\ntick 216000\ntick 1\n");
}

// What the game read is what a replay must find: the first read of a key, and a read that
// finds a value other than the last one the game saw or wrote.
TEST_F(RecorderTest, WritesDownWhatTheGameReadAndNotWhatItKnows) {
    Store& game = Director::instance().store();
    store->writeInt("pageNum", 2);
    EXPECT_EQ(game.readInt("pageNum", 1), 2);
    EXPECT_EQ(game.readInt("pageNum", 1), 2);
    game.writeInt("pageNum", 1);
    EXPECT_EQ(game.readInt("pageNum", 1), 1);
    // Nothing is stored under this key, so the fallback of 600 is what the game saw and what is
    // recorded.
    EXPECT_EQ(game.readFloat("bestTime", 600), 600);
    EXPECT_FALSE(game.readBool("isRight", false));
    store->writeBool("isRight", true);  // behind the game's back
    EXPECT_TRUE(game.readBool("isRight", false));
    EXPECT_EQ(recorded(),
              "seed 5\nlang zh\nstore pageNum int 2\nstore bestTime float 600\nstore isRight bool false\n"
              "store isRight bool true\n");
}

// A record's comparison is the store's own step; the value it was measured against is what
// the game read, so a replay compares with the same one.
TEST_F(RecorderTest, AConditionalWriteIsWrittenDownAsTheReadItMade) {
    Store& game = Director::instance().store();
    store->writeFloat("bestTime", 30);  // another copy's record, not seen by the game
    // 12.5 beats the stored 30, so it is written, but the line recorded holds the 30. The later
    // read of 12.5 adds no line, as the game wrote that value itself.
    EXPECT_TRUE(game.writeFloatIfBetter("bestTime", 12.5f, 600, Better::Lower, {}).written);
    // With nothing stored the score is measured against the fallback 0, and 0 is not higher than
    // 0. The refused write still leaves its read in the recording.
    EXPECT_FALSE(game.writeIntIfBetter("bestNumMode6", 0, 0, Better::Higher, {{"bestLevelMode6", 4}}).written);
    EXPECT_EQ(game.readFloat("bestTime", 600), 12.5f);
    EXPECT_EQ(recorded(), "seed 5\nlang zh\nstore bestTime float 30\nstore bestNumMode6 int 0\n");
}

TEST_F(RecorderTest, AKeptRunNamesTheRecordItReaches) {
    session.reset();
    files::setWritableFolder(folder.path);
    // Replaces the session from SetUp, which writes to a file, with one in memory, the kind a run
    // can be kept from.
    session.emplace(replay::Recorder::inMemory(), *store);
    session->recorder().begin(9);
    Store& game = Director::instance().store();
    game.writeFloatIfBetter("bestTime", 12.5f, 600, Better::Lower, {});
    ticks(2);
    // The 180 becomes a closing "tick 180" after the 2 ticks played. The record line has the 12.5
    // reached, the store line the 600 it was measured against.
    ASSERT_EQ(session->recorder().keepRun("classic", 180), folder / "replays" / "classic.txt");
    EXPECT_EQ(readText(folder / "replays" / "classic.txt"),
              "seed 9\nmode classic\nrecord bestTime float 12.5\nlang zh\nstore bestTime float 600\ntick 2\ntick 180\n");
}

TEST_F(RecorderTest, ARunIsKeptOnlyFromASessionKeptInMemory) {
    EXPECT_EQ(session->recorder().keepRun("arcade", 180), std::nullopt);
}

}  // namespace
