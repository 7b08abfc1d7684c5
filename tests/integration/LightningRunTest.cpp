// A whole Lightning run through the headless driver: from the menu's Lightning cell into the
// dark, a miss there that lights the board, the blue panel and the stored record, and back to
// the grid without the cell's new badge.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/system/Language.h"
#include "tests/integration/DriverRun.h"

using namespace engine;

namespace {

using LanguageCase = RunLanguage;

class LightningDriverRun : public DriverRun, public ::testing::WithParamInterface<LanguageCase> {
protected:
    // The curtain in a dump: its opacity, and whether it shows at all.
    static std::string curtain(const std::string& dump) {
        static const std::regex mask(R"re("z":15,"x":0,"y":0,"width":640,"height":1136,.*?"opacity":(\d+),"visible":(\w+))re");
        std::smatch m;
        return std::regex_search(dump, m, mask) ? m[1].str() + " " + m[2].str() : "none";
    }
    // The score above the curtain.
    static std::string score(const std::string& dump) {
        static const std::regex label(R"re("kind":"label","tag":-1,"z":18,[^{}]*"text":"(\d+)")re");
        std::smatch m;
        return std::regex_search(dump, m, label) ? m[1].str() : "none";
    }
    // Taps the lowest dark tile once it shows; the dump it looked at.
    std::string tapLowestDarkTile() {
        const std::string dump = run("dump");
        if (const auto tile = nextTileToTap(dump); tile && tile->corner.y + 142 < 1136)
            run("tap " + std::to_string(tile->corner.x + 80) + " " + std::to_string(tile->corner.y + 142));
        return dump;
    }
    // Whether the new badge at a cell's top-left corner (menu layer units) shows.
    static std::string badgeAt(const std::string& dump, int x, int y) {
        const std::regex badge("\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
                               R"re(,[^{}]*"visible":(\w+),"image":"newFlag.png")re");
        std::smatch m;
        return std::regex_search(dump, m, badge) ? m[1].str() : "none";
    }
};

TEST_P(LightningDriverRun, FromItsGridCellThroughTheDarkToTheBluePanelAndTheRecord) {
    system::setLanguageOverride(GetParam().language);
    ASSERT_TRUE(app.launched());
    driver = std::make_unique<Driver>(app, audio, *renderer, *store);
    const std::filesystem::path shots = data / "shots";
    std::filesystem::create_directories(shots);
    auto shot = [&](const std::string& name) {
        run("shot " + (shots / (name + ".png")).string());
        EXPECT_TRUE(std::filesystem::exists(shots / (name + ".png"))) << name;
    };

    run("tick 80");      // the splash
    run("tap 320 431");  // start
    run("tick 25");
    // The top-left corners of the Lightning cell (column 0, row 2) and of Side (column 0, row 1).
    const int left = 640, lightningTop = 100 + 3 * 148, sideTop = 100 + 2 * 148;
    EXPECT_EQ(badgeAt(run("dump"), left, lightningTop), "true");
    run("tap 106 470");  // Lightning
    run("tick 1");
    EXPECT_TRUE(Director::instance().isInTransition()) << "sliding in from the right";
    run("tick 24");
    EXPECT_EQ(run("store beginnerMode12_v4_12"), "false\n");
    EXPECT_EQ(curtain(run("dump")), "0 true");
    shot("board");

    // Four seconds of taps, then none: the next dark tile is missed in the dark.
    std::string dump = tapLowestDarkTile();
    for (int tick = 1; tick <= 240; ++tick) {
        run("tick 1");
        if (tick == 90) shot("warning");
        dump = tapLowestDarkTile();
    }
    auto running = [] { return static_cast<Layer*>(runningLayer())->isTouchEnabled(); };
    std::string before;
    for (int i = 0; i < 200 && running(); ++i) {
        before = dump;
        run("tick 1");
        dump = run("dump");
    }
    ASSERT_FALSE(running()) << "no miss";
    EXPECT_EQ(curtain(before), "255 true") << "dark in the tick before the miss";
    EXPECT_EQ(curtain(dump), "255 false") << "lit in the tick of the miss";
    shot("missed");

    run("tick 130");  // the panel after 1.2 s, the new-record badge and its sound 0.8 s later
    dump = run("dump");
    EXPECT_NE(dump.find("\"colour\":[44,173,241]"), std::string::npos) << "the blue panel";
    EXPECT_NE(dump.find(std::string("\"text\":\"") + GetParam().title + "\""), std::string::npos);
    EXPECT_NE(dump.find("newBest"), std::string::npos);
    EXPECT_EQ(curtain(dump), "255 false") << "lit for good";
    EXPECT_EQ(run("store bestNumMode12"), score(before) + "\n");
    const std::string sounds = run("sounds");
    EXPECT_NE(sounds.find("\"error_piano.m4a\""), std::string::npos);
    EXPECT_NE(sounds.find("\"newBest.wav\""), std::string::npos);
    shot("panel");

    run("tap 320 288");  // main menu
    run("tick 25");
    dump = run("dump");
    EXPECT_EQ(badgeAt(dump, left, lightningTop), "false") << "Lightning has been opened";
    EXPECT_EQ(badgeAt(dump, left, sideTop), "true") << "Side has not";
}

INSTANTIATE_TEST_SUITE_P(Languages, LightningDriverRun,
                         ::testing::Values(LanguageCase{"english", "en", "Lightning Mode"},
                                           LanguageCase{"chinese", "zh", "闪电模式"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
