// Whole Colorful and Frozen runs through the headless driver, in English and in Chinese: from
// the title page through the mode's grid cell to its winning panel and stored record, tapping
// where the dump says the next tile is (an iced one twice).
#include <gtest/gtest.h>

#include <string>

#include "menu/ModeCells.h"
#include "tests/integration/DriverRun.h"

using namespace engine;

namespace {

// Plays a mode from launch to its stored record through the driver's text commands, finding each
// board tap by dumping the scene afresh after the last one. A case row carries what differs
// between modes and languages, and one test body serves them all. The ice-breaking taps counted
// during play are checked against the row and then against the sounds.
struct RunCase {
    const char* name;
    ModeCell cell;
    const char* language;
    const char* key;
    const char* title;
    const char* panelColour;  // as the dump writes it
    const char* panelFace;    // a node only the mode's winning panel has
    int iced;                 // taps that break ice
};

class ColorfulFrozenRun : public DriverRun, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ColorfulFrozenRun, FromTheGridCellToTheWinningPanelWithTheRecordStored) {
    const RunCase& c = GetParam();
    // Set before launch, so that the scenes are built in the case's language and the title check
    // can match.
    system::setLanguageOverride(std::string(c.language));
    ASSERT_TRUE(app.launched());
    driver = std::make_unique<Driver>(app, audio, *renderer, *store);
    run("tick 80");      // the splash
    run("tap 320 431");  // start
    run("tick 25");
    const ModeCellLook& look = lookOf(c.cell);
    // Centre of the cell, with rows counted upwards from the strip of 100 at the bottom: column 1
    // gives x = 1.5 * 640 / 3 = 320, and row 0 gives y = 100 + 0.5 * 148 = 174.
    const float x = (static_cast<float>(look.column) + 0.5f) * 640 / 3;
    const float y = 100 + (static_cast<float>(look.row) + 0.5f) * (1136 - 100) / 7;
    run("tap " + std::to_string(x) + " " + std::to_string(y));
    run("tick 25");
    // Read before play, so a record found later can only come from this run.
    EXPECT_EQ(run("store " + std::string(c.key)), "(none)\n");
    run("shot " + (data / "board.png").string());

    int taps = 0, breaks = 0;
    while (taps < 50) {
        const auto tile = nextTileToTap(run("dump"));
        ASSERT_TRUE(tile) << "tap " << taps;
        // Tag 9 marks a tap that breaks ice, which doesn't count towards the fifty: a Frozen run
        // makes 57 board taps.
        ++(tile->tag == 9 ? breaks : taps);
        run("tap " + std::to_string(tile->corner.x + 80) + " " + std::to_string(tile->corner.y + 142));
        run("tick 8");
    }
    EXPECT_EQ(breaks, c.iced);
    run("tick 60");
    const std::string dump = run("dump");
    EXPECT_NE(dump.find("\"colour\":" + std::string(c.panelColour)), std::string::npos);
    // Colour alone can't tell Colorful's panel from Classic's, as both are [0,112,238].
    EXPECT_NE(dump.find(c.panelFace), std::string::npos);
    EXPECT_NE(dump.find("\"text\":\"" + std::string(c.title) + "\""), std::string::npos);
    // A record still missing reads "(none)", on which std::stof throws, failing the test.
    const float best = std::stof(run("store " + std::string(c.key)));
    EXPECT_GT(best, 0);
    EXPECT_LT(best, 600);
    EXPECT_EQ(run("store bestTime"), "(none)\n") << "Classic's record is its own";
    const std::string sounds = run("sounds");
    EXPECT_NE(sounds.find("\"cheer.mp3\""), std::string::npos);
    EXPECT_NE(sounds.find("\"newBest.wav\""), std::string::npos);
    int broken = 0;
    for (auto at = sounds.find("broken.wav"); at != std::string::npos; at = sounds.find("broken.wav", at + 1)) ++broken;
    EXPECT_EQ(broken, c.iced);
    run("shot " + (data / "win.png").string());
    EXPECT_TRUE(std::filesystem::exists(data / "win.png"));
}

// Each name becomes a test name suffix, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, ColorfulFrozenRun,
    ::testing::Values(
        RunCase{"colorfulInEnglish", ModeCell::Colorful, "en", "bestTimeColorful", "Colorful Mode", "[0,112,238]",
                "\"colour\":[210,108,235]", 0},
        RunCase{"colorfulInChinese", ModeCell::Colorful, "zh", "bestTimeColorful", "多彩模式", "[0,112,238]",
                "\"colour\":[210,108,235]", 0},
        RunCase{"frozenInEnglish", ModeCell::Frozen, "en", "bestTimeMode15", "Frozen Mode", "[0,0,0]",
                "\"image\":\"IceBlockBig.png\"", 7},
        RunCase{"frozenInChinese", ModeCell::Frozen, "zh", "bestTimeMode15", "冰封模式", "[0,0,0]",
                "\"image\":\"IceBlockBig.png\"", 7}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
