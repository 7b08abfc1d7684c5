// A whole Battle through the headless driver, in both languages: from the Multiplayer cell of
// the mode grid, the banners in and out, then both players tapping in the same ticks until
// player 2 (the upper half, whose finger comes first) reaches fifty; player 1's finger of the
// last tick is not judged, and each half gets its panel, the upper one turned to face its player.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "engine/system/Language.h"
#include "modes/battle/Battle.h"
#include "tests/integration/DriverRun.h"

using namespace engine;

namespace {

struct Language {
    const char* name;
    const char* code;
    const char* banner;
    const char* advice;
};

class BattleRun : public DriverRun, public ::testing::WithParamInterface<Language> {
protected:
    // The middle of the live tile in a column of the screen (one of the players' target
    // columns), within the half of y above or below the divider.
    static std::optional<Vec2> liveTileIn(const std::string& dump, int x, bool upper) {
        static const std::regex tile(
            R"re("kind":"color","tag":0,"z":1,"x":([-0-9.e]+),"y":([-0-9.e]+),"width":160,"height":156)re");
        for (std::sregex_iterator it(dump.begin(), dump.end(), tile), end; it != end; ++it) {
            const Vec2 corner{std::stof((*it)[1]), std::stof((*it)[2])};
            if (corner.x == static_cast<float>(x) && (corner.y >= 568) == upper) return corner + Vec2(80, 78);
        }
        return std::nullopt;
    }
    void touch(const char* what, Vec2 at, int id) {
        run(std::string(what) + " " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(id));
    }
};

TEST_P(BattleRun, FromItsGridCellThroughARaceToFiftyWithAPanelOnEachHalf) {
    system::setLanguageOverride(std::string(GetParam().code));
    openFromTheGrid(533, 457);  // Multiplayer: the third column, the third row from the top
    run("tick 40");
    std::string dump = run("dump");
    EXPECT_TRUE(shows(dump, GetParam().banner));
    EXPECT_TRUE(shows(dump, GetParam().advice));
    run("tick 80");  // the banners out, the touch on
    run("sounds");

    for (int round = 1; round <= 50; ++round) {
        dump = run("dump");
        const auto second = liveTileIn(dump, 320, true);
        const auto first = liveTileIn(dump, 160, false);
        ASSERT_TRUE(second && first) << "round " << round;
        // Both fingers in the same tick, player 2's first.
        touch("down", *second, 1);
        touch("down", *first, 2);
        run("tick 1");
        touch("up", *second, 1);
        touch("up", *first, 2);
        run("tick 10");
    }
    const std::string sounds = run("sounds");
    EXPECT_NE(sounds.find("\"cheer.mp3\"]"), std::string::npos) << "the cheer, last";

    run("tick 20");
    dump = run("dump");
    // The upper half's winner and the lower half's loser, as the panels lie.
    static const std::regex panel(
        R"re("kind":"color","tag":-1,"z":10,"x":0,"y":(100|568),"width":640,"height":468,"anchor":\[0.5,0.5\],"scaleX":1,"scaleY":1,"rotation":(0|180),"colour":\[([0-9,]+)\])re");
    int panels = 0;
    for (std::sregex_iterator it(dump.begin(), dump.end(), panel), end; it != end; ++it, ++panels) {
        const bool upper = (*it)[1] == "568";
        EXPECT_EQ((*it)[2], upper ? "180" : "0");
        EXPECT_EQ((*it)[3], upper ? "0,112,238" : "229,50,50");
    }
    EXPECT_EQ(panels, 2);
    // Player 1's finger of the last tick came after the end: the finish still a step away.
    EXPECT_TRUE(liveTileIn(dump, 160, false)) << "player 1's fiftieth tile untapped";
    EXPECT_EQ(run("store beginnerMode7_v4_12"), "false\n");
    run("shot " + (data / "battle.png").string());
    EXPECT_TRUE(std::filesystem::exists(data / "battle.png"));
}

INSTANTIATE_TEST_SUITE_P(Languages, BattleRun,
                         ::testing::Values(Language{"english", "en", "Ready Go!", Battle::advice(false)},
                                           Language{"chinese", "zh", "准备 开始!", Battle::advice(true)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
