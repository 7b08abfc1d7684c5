// Whole runs of Rush and Up&Down through the headless driver, in both languages: from the
// title page to the mode's grid cell, a player tapping where the dump shows the lowest dark
// tile until it lets one go, then the winning panel and the stored record.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "app/AppDelegate.h"
#include "engine/host/headless/Driver.h"
#include "engine/system/Language.h"
#include "framework/TimeText.h"
#include "tests/integration/DriverRun.h"

using namespace engine;

namespace {

struct ModeRun {
    const char* name;
    const char* language;
    Vec2 cell;               // the centre of the mode's grid cell
    const char* onTheBoard;  // a text only this mode's board shows
    int taps;                // then a dark tile slips past
    const char* recordKey;
    const char* winColour;   // as the dump writes it
    const char* title;
    bool rate;               // the record is the gauge, written "%.3f"; else the count
};

class ModeRunFromTheGrid : public DriverRun, public ::testing::WithParamInterface<ModeRun> {};

TEST_P(ModeRunFromTheGrid, PlaysFromItsCellToTheWinningPanelAndStoresTheRecord) {
    const ModeRun& mode = GetParam();
    system::setLanguageOverride(mode.language);
    openFromTheGrid(mode.cell.x, mode.cell.y);
    ASSERT_TRUE(shows(run("dump"), mode.onTheBoard));
    EXPECT_EQ(run(std::string("store ") + mode.recordKey), "(none)\n");

    int taps = 0;
    for (int tick = 0; tick < 5000 && taps < mode.taps; ++tick) {
        if (const auto tile = shownLiveTile(run("dump"))) {
            tapAt(*tile);
            ++taps;
        }
        run("tick 1");
    }
    ASSERT_EQ(taps, mode.taps);
    run("sounds");
    run("tick 200");

    const std::string dump = run("dump");
    EXPECT_NE(dump.find(std::string("\"colour\":") + mode.winColour), std::string::npos) << "the winning panel";
    EXPECT_TRUE(shows(dump, mode.title));
    const std::string best = run(std::string("store ") + mode.recordKey);
    if (mode.rate) {
        EXPECT_GT(std::stof(best), 3);
        EXPECT_TRUE(shows(dump, threeDecimals(std::stof(best)))) << "the panel shows what was stored";
    } else {
        EXPECT_EQ(best, std::to_string(mode.taps) + "\n");
        EXPECT_TRUE(shows(dump, std::to_string(mode.taps)));
    }
    EXPECT_NE(dump.find("\"image\":\"newBest"), std::string::npos);
    EXPECT_EQ(run("sounds"), "[\"error_piano.m4a\",\"newBest.wav\"]\n");
    const auto png = data / (std::string(mode.name) + ".png");
    run("shot " + png.string());
    EXPECT_TRUE(std::filesystem::exists(png));
}

// The grid: three columns of W/3 over seven rows of (H - 100)/7 above a strip of 100.
constexpr Vec2 kRushCell{320, 100 + 4.5f * 1036 / 7}, kUpDownCell{640.0f / 6, 100 + 4.5f * 1036 / 7};

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeRunFromTheGrid,
    ::testing::Values(
        ModeRun{"rush", "en", kRushCell, "/s", 30, "bestSpeedMode4", "[221,117,32]", "Rush Mode", true},
        ModeRun{"rushChinese", "zh", kRushCell, "/s", 30, "bestSpeedMode4", "[221,117,32]", "极速模式", true},
        ModeRun{"upDown", "en", kUpDownCell, "Speed Up!", 30, "bestNumMode20", "[135,40,175]", "Up&Down Mode", false},
        ModeRun{"upDownChinese", "zh", kUpDownCell, "开始加速!", 30, "bestNumMode20", "[135,40,175]", "过山车模式",
                false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
