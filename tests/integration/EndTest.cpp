// The game ended as a player or the system ends it: what it wrote is in the store's file
// itself, its log folded in, as the store's closing leaves it, however soon the process goes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "Process.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using namespace std::chrono_literals;

enum class Ending { HeadlessQuit, WindowSigterm };

// Holds no state of its own: each case builds its own folder, log and process inside the test
// body.
class AnEndedGame : public testing::TestWithParam<Ending> {};

TEST_P(AnEndedGame, LeavesWhatItWroteInTheStoresFile) {
    // Declared first so that it is destroyed last, after the store opened on its files below.
    TempFolder temp;
    const std::filesystem::path data = temp / "data", log = temp / "game.log";
    if (GetParam() == Ending::HeadlessQuit) {
        // The 3 stored here is read back from the file at the end.
        writeText(temp / "script.txt", "tick 2\nstore soundMode int 3\nquit\n");
        Process game({STACCATO_BINARY, "--headless", "--data", data.string(), "--script", (temp / "script.txt").string()},
                     {}, log.string());
        ASSERT_TRUE(game.started());
        EXPECT_TRUE(game.wait(60s)) << readText(log);
    } else {
        // Outlives the game, which is declared after it and so destroyed first.
        VirtualDisplay display;
        ASSERT_TRUE(display.ready()) << "Xvfb did not start";
        // SDL's dummy driver needs no sound device, and leak detection is off so that a sanitizer
        // build's exit is not judged by leaks.
        Process game({STACCATO_BINARY, "--log", "--data", data.string()},
                     {{"DISPLAY", display.name()}, {"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0"}},
                     log.string());
        ASSERT_TRUE(game.started());
        // Polls for up to 300 sleeps of 50 ms, about 15 s, so that the game is stopped only once
        // it is drawing.
        for (int i = 0; i < 300 && readText(log).find("first frame shown") == std::string::npos; ++i)
            std::this_thread::sleep_for(50ms);
        ASSERT_NE(readText(log).find("first frame shown"), std::string::npos) << readText(log);
        EXPECT_TRUE(game.stop()) << readText(log);
    }
    // Checked before the store is reopened, since SQLite may create this log again for a new
    // connection.
    EXPECT_FALSE(std::filesystem::exists(data / "settings.sqlite-wal")) << "the store was closed, not left";
    auto store = engine::SqliteStore::open(data / "settings.sqlite");
    EXPECT_FALSE(store->isInMemory());
    // Holds for both endings, as the windowed game runs no script.
    EXPECT_EQ(store->readAsText("beginner_v4_12"), "false");
    if (GetParam() == Ending::HeadlessQuit) {
        EXPECT_EQ(store->readAsText("soundMode"), "3");
    }
}

INSTANTIATE_TEST_SUITE_P(Game, AnEndedGame, testing::Values(Ending::HeadlessQuit, Ending::WindowSigterm),
                         [](const auto& info) { return info.param == Ending::HeadlessQuit ? "headlessQuit" : "windowSigterm"; });

}  // namespace
