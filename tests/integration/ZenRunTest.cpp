// A whole Zen run through the headless driver, from the Zen cell of the mode grid to the green
// panel: tapping until the thirty seconds are up, on a board that never runs out.
#include "tests/integration/DriverRun.h"

namespace {

using ZenRun = DriverRun;

TEST_F(ZenRun, FromTheGridCellToTheTimeOutAndTheGreenPanelWithTheCountStored) {
    openFromTheGrid(533, 1100);  // Zen: the top row's right-hand cell
    std::string dump = run("dump");
    ASSERT_TRUE(shows(dump, "30.000"));
    ASSERT_TRUE(shows(dump, "Get black tiles as many as you can in 30 seconds."));

    int taps = 0;
    while (!shows(dump, "Time Out!!") && taps < 400) {
        ASSERT_TRUE(tapLowestDarkTile(dump)) << "the board ran out after " << taps << " taps";
        ++taps;
        run("tick 8");
        dump = run("dump");
    }
    // Thirty seconds of the clock are 2118 ticks: a tap every eight of them.
    EXPECT_EQ(taps, 265);
    const std::string sounds = run("sounds");
    EXPECT_EQ(sounds.substr(sounds.size() - 19), "\"error_piano.m4a\"]\n") << "the time-out's sound, last";

    run("tick 80");
    dump = run("dump");
    EXPECT_NE(dump.find("\"colour\":[9,142,72]"), std::string::npos) << "the green panel";
    EXPECT_TRUE(shows(dump, "Zen Mode"));
    EXPECT_TRUE(shows(dump, std::to_string(taps)));
    EXPECT_EQ(run("store bestNumMode3"), std::to_string(taps) + "\n");
    run("shot " + (data / "zen.png").string());
    EXPECT_TRUE(std::filesystem::exists(data / "zen.png"));
}

}  // namespace
