// A whole Race through the headless driver, in both languages: from the title page to the
// mode grid, the Race cell sliding in from the right, level 1 played through, a few tiles of
// level 2, a tap on white, and the red panel with the total and the record stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/system/Language.h"
#include "tests/engine/render/Pixels.h"
#include "tests/integration/DriverRun.h"

using namespace engine;

namespace {

struct Language {
    const char* name;
    const char* code;
    const char* title;
    const char* level;
};

class RaceRun : public DriverRun, public ::testing::WithParamInterface<Language> {};

TEST_P(RaceRun, FromItsGridCellThroughALevelToTheRedPanelWithTheRecordStored) {
    system::setLanguageOverride(std::string(GetParam().code));
    ASSERT_TRUE(app.launched());
    driver = std::make_unique<Driver>(app, audio, *renderer, *store);
    run("tick 80");             // the splash
    run("tap 320 431");         // start
    run("tick 25");
    run("tap 533 914");         // Race: the third column, the second row from the top
    run("tick 9");
    const Image slide = frame();
    EXPECT_EQ(pixelAt(slide, 630, 50), (Color4B{255, 255, 0, 255})) << "the start row comes in from the right";
    run("tick 140");            // the banner in and out
    EXPECT_EQ(run("store bestNumMode6"), "(none)\n");
    run("sounds");

    tapLowestDarkTiles(30, 8);
    // The cheer, and the next level's banner already coming in.
    EXPECT_NE(run("sounds").find("\"cheer.mp3\",\"start_in.wav\""), std::string::npos);
    run("tick 40");
    const std::string banner = run("dump");
    EXPECT_NE(banner.find("\"text\":\"40\""), std::string::npos) << "level 2's target on the banner";
    run("tick 80");
    tapLowestDarkTiles(5, 8);
    // White two columns away from the current tile.
    const auto tile = nextTileToTap(run("dump"));
    ASSERT_TRUE(tile);
    const int white = (static_cast<int>(tile->corner.x) / 160 + 2) % 4;
    run("tap " + std::to_string(white * 160 + 80) + " " + std::to_string(tile->corner.y + 142));
    run("tick 160");

    const std::string dump = run("dump");
    EXPECT_NE(dump.find("\"colour\":[229,50,50]"), std::string::npos) << "the red panel";
    EXPECT_NE(dump.find(std::string("\"text\":\"") + GetParam().title + "\""), std::string::npos);
    EXPECT_NE(dump.find("\"text\":\"35\""), std::string::npos);
    EXPECT_NE(dump.find(std::string("\"text\":\"") + GetParam().level + "\""), std::string::npos);
    EXPECT_EQ(run("store bestNumMode6"), "35\n");
    EXPECT_EQ(run("store bestLevelMode6"), "2\n");
    const std::string sounds = run("sounds");
    for (const char* sound : {"\"start_out.wav\"", "\"error_piano.m4a\"", "\"newBest.wav\""})
        EXPECT_NE(sounds.find(sound), std::string::npos) << sound;
    run("shot " + (data / "red.png").string());
    EXPECT_TRUE(std::filesystem::exists(data / "red.png"));
}

INSTANTIATE_TEST_SUITE_P(Languages, RaceRun,
                         ::testing::Values(Language{"english", "en", "Race Mode", "Level:"},
                                           Language{"chinese", "zh", "竞技模式", "关卡:"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
