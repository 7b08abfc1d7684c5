// A whole Classic run through the headless driver, from the title page to the blue panel, the
// way an automation script plays it: taps where the dump says the next dark tile is.
#include "tests/integration/DriverScript.h"

using namespace engine;

namespace {

using DriverRun = DriverScript;

TEST_F(DriverRun, FromTheTitlePageToTheBluePanelWithTheRecordStored) {
    ASSERT_TRUE(app.launched());
    driver = std::make_unique<Driver>(app, audio, *renderer, *store);
    run("tick 80");             // the splash
    run("tap 320 431");         // start
    run("tick 25");
    run("tap 100 1100");        // Classic
    run("tick 25");
    EXPECT_EQ(run("store bestTime"), "(none)\n");

    for (int tap = 0; tap < 50; ++tap) {
        const auto tile = lowestDarkTile(run("dump"));
        ASSERT_TRUE(tile) << "tap " << tap;
        run("tap " + std::to_string(tile->x + 80) + " " + std::to_string(tile->y + 142));
        run("tick 8");
    }
    run("tick 60");
    const std::string dump = run("dump");
    EXPECT_NE(dump.find("\"colour\":[0,112,238]"), std::string::npos) << "the blue panel";
    EXPECT_NE(dump.find("\"text\":\"Classic Mode\""), std::string::npos);
    EXPECT_NE(dump.find("\"image\":\"newBest.png\""), std::string::npos);
    const float best = std::stof(run("store bestTime"));
    EXPECT_GT(best, 0);
    EXPECT_LT(best, 600);
    const std::string sounds = run("sounds");
    EXPECT_NE(sounds.find("\"cheer.mp3\""), std::string::npos);
    EXPECT_NE(sounds.find("\"newBest.wav\""), std::string::npos);
    run("shot " + (data / "blue.png").string());
    EXPECT_TRUE(std::filesystem::exists(data / "blue.png"));
}

}  // namespace
