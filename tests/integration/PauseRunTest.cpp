// Pausing a run and resuming it: the board stands exactly still under the pause screen, and
// once resumed the run goes on as if the pause had never been, tick for tick.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menu/ModeCells.h"
#include "menu/StartLayer.h"
#include "tests/integration/DriverRun.h"

using namespace engine;

namespace {

struct PausedMode {
    const char* name;
    ModeCell cell;
    const char* pause;  // the command that pauses
};
void PrintTo(const PausedMode& m, std::ostream* os) { *os << m.name; }

class PauseRun : public DriverRun, public ::testing::WithParamInterface<PausedMode> {
protected:
    // A new session on an empty folder, as the first one began.
    void freshSession() {
        driver.reset();
        TearDown();
        for (const auto& entry : std::filesystem::directory_iterator(data.path)) std::filesystem::remove_all(entry);
        SetUp();
        line = 0;
    }

    void openMode(ModeCell cell) {
        const ModeCellLook& look = lookOf(cell);
        openFromTheGrid((static_cast<float>(look.column) + 0.5f) * 640 / 3,
                        100 + (static_cast<float>(look.row) + 0.5f) * (1136 - 100) / 7);
        audio.takePlayed();
    }

    // `ticks` ticks, tapping the lowest live tile on screen every fourth.
    void play(int ticks) {
        for (int t = 0; t < ticks; ++t) {
            if (t % 4 == 0)
                if (const auto tile = shownLiveTile(run("dump"))) tapAt(*tile);
            run("tick 1");
        }
    }

    // The window's focus lost or a key pressed (and let go).
    void pause() {
        const std::string command = GetParam().pause;
        run(command);
        if (command.rfind("key ", 0) == 0) run("keyup " + command.substr(4));
        if (command.rfind("pad ", 0) == 0) run("padup " + command.substr(4));
    }

    // The menu is up, on its mode grid.
    static bool onTheGrid() {
        const auto* menu = dynamic_cast<StartLayer*>(runningLayer());
        return menu && menu->currentPage() == 2;
    }

    // The scene's dump without its closing: what a dump with one more child begins with.
    static std::string opening(const std::string& dump) { return dump.substr(0, dump.rfind("]}")); }
};

TEST_P(PauseRun, TheBoardStandsStillWhilePausedAndGoesOnAsIfThePauseHadNeverBeen) {
    openMode(GetParam().cell);
    play(60);
    const std::string before = run("dump");
    std::vector<std::string> sounds = played();
    pause();
    ASSERT_TRUE(shows(run("dump"), "Resume"));
    // Taps on the veil reach nothing under it.
    tapAt({20, 300});
    for (int t = 0; t < 6; ++t) {
        run("tick 20");
        const std::string held = run("dump");
        EXPECT_EQ(held.rfind(opening(before), 0), 0u) << "after " << (t + 1) * 20 << " ticks";
        EXPECT_TRUE(shows(held, "Paused"));
    }
    EXPECT_EQ(played(), std::vector<std::string>{}) << "nothing plays while paused";
    run("key Return");  // the highlight starts on Resume
    run("keyup Return");
    EXPECT_EQ(run("dump"), before);
    play(60);
    const std::string paused = run("dump");
    for (const std::string& s : played()) sounds.push_back(s);

    freshSession();
    ASSERT_TRUE(app.launched());
    openMode(GetParam().cell);
    play(120);
    EXPECT_EQ(paused, run("dump"));
    EXPECT_EQ(sounds, played());
}

INSTANTIATE_TEST_SUITE_P(Modes, PauseRun,
                         ::testing::Values(PausedMode{"ClassicWithEscape", ModeCell::Classic, "key Escape"},
                                           PausedMode{"ArcadeWithP", ModeCell::Arcade, "key P"},
                                           PausedMode{"ZenLosingTheWindowsFocus", ModeCell::Zen, "unfocus"},
                                           PausedMode{"RushWithThePadsStart", ModeCell::Rush, "pad start"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PauseRun, EscapeBeforeTheFirstTapLeavesForTheGridAsEver) {
    openMode(GetParam().cell);
    run("key Escape");
    run("keyup Escape");
    run("tick 30");
    EXPECT_TRUE(onTheGrid());
}

TEST_P(PauseRun, MenuOnThePauseScreenGoesToTheGridAndAgainToAFreshRun) {
    openMode(GetParam().cell);
    play(20);
    pause();
    run("key Down");  // Again
    run("key Return");
    run("tick 30");
    std::string dump = run("dump");
    EXPECT_FALSE(shows(dump, "Resume"));
    EXPECT_TRUE(shows(dump, "Start") || shows(dump, "Tap to Start") || dump.find("\"tag\":22") != std::string::npos)
        << "a fresh run waits for its first tap";
    play(20);
    pause();
    run("tap 320 288");  // the Menu row
    run("tick 30");
    EXPECT_TRUE(onTheGrid());
}

}  // namespace
