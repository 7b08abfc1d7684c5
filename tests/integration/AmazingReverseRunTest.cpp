// Whole runs of Amazing and Reverse through the headless driver, in both languages: from the
// mode's grid cell, a player tapping where the screen shows the next dark tile until one
// slips past, then the winning panel and the stored record. Reverse's tiles show turned half
// a turn, so the player taps the turned point.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <regex>
#include <string>

#include "engine/system/Language.h"
#include "tests/integration/DriverRun.h"

using namespace engine;

namespace {

constexpr float W = 640, H = 1136;

struct ModeRun {
    const char* name;
    const char* language;
    Vec2 cell;  // the centre of the mode's grid cell
    bool turned;
    int taps;   // then a dark tile slips past
    const char* recordKey;
    const char* beginnerKey;
    const char* winColour;  // as the dump writes it
    const char* title;
};
void PrintTo(const ModeRun& c, std::ostream* os) { *os << c.name; }

class BoardRun : public DriverRun, public ::testing::WithParamInterface<ModeRun> {
protected:
    // Where the lowest dark tile of the board shows on the screen, once it does.
    static std::optional<Vec2> nextTileOnScreen(const std::string& dump, bool turned) {
        static const std::regex tile(
            R"re("kind":"color","tag":0,"z":1,"x":([-0-9.e]+),"y":([-0-9.e]+),"width":([0-9.e]+),"height":([0-9.e]+))re");
        std::optional<Vec2> lowest;
        for (std::sregex_iterator it(dump.begin(), dump.end(), tile), end; it != end; ++it) {
            const Vec2 centre{std::stof((*it)[1]) + std::stof((*it)[3]) / 2, std::stof((*it)[2]) + std::stof((*it)[4]) / 2};
            if (centre.y < H && (!lowest || centre.y < lowest->y)) lowest = centre;
        }
        if (lowest && turned) lowest = Vec2(W - lowest->x, H - lowest->y);
        return lowest;
    }
};

TEST_P(BoardRun, FromItsGridCellToTheWinningPanelAndTheStoredRecord) {
    const ModeRun& mode = GetParam();
    system::setLanguageOverride(mode.language);
    openFromTheGrid(mode.cell.x, mode.cell.y);
    EXPECT_EQ(run(std::string("store ") + mode.beginnerKey), "false\n");
    EXPECT_EQ(run(std::string("store ") + mode.recordKey), "(none)\n");
    run("shot " + (data / (std::string(mode.name) + "-board.png")).string());

    int taps = 0;
    for (int tick = 0; tick < 3000 && taps < mode.taps; ++tick) {
        if (const auto tile = nextTileOnScreen(run("dump"), mode.turned)) {
            run("tap " + std::to_string(tile->x) + " " + std::to_string(tile->y));
            ++taps;
        }
        run("tick 1");
    }
    ASSERT_EQ(taps, mode.taps);
    run("sounds");
    run("tick 300");  // the last row tapped is well ahead: the next one takes its time to slip past

    const std::string dump = run("dump");
    EXPECT_NE(dump.find(std::string("\"colour\":") + mode.winColour), std::string::npos) << "the winning panel";
    EXPECT_TRUE(shows(dump, mode.title));
    EXPECT_EQ(run(std::string("store ") + mode.recordKey), std::to_string(mode.taps) + "\n");
    EXPECT_TRUE(shows(dump, std::to_string(mode.taps)));
    EXPECT_NE(dump.find("\"image\":\"newBest"), std::string::npos);
    EXPECT_EQ(run("sounds"), "[\"error_piano.m4a\",\"newBest.wav\"]\n");
    const auto png = data / (std::string(mode.name) + "-panel.png");
    run("shot " + png.string());
    EXPECT_TRUE(std::filesystem::exists(png));
}

// The grid: three columns of W/3 over seven rows of (H - 100)/7 above a strip of 100.
constexpr Vec2 kAmazingCell{320, 100 + 0.5f * 1036 / 7}, kReverseCell{640.0f * 5 / 6, 100 + 3.5f * 1036 / 7};

INSTANTIATE_TEST_SUITE_P(
    Modes, BoardRun,
    ::testing::Values(ModeRun{"amazing", "en", kAmazingCell, false, 30, "bestNumMode10", "beginnerMode10_v4_12",
                              "[69,184,183]", "Amazing Mode"},
                      ModeRun{"amazingChinese", "zh", kAmazingCell, false, 30, "bestNumMode10",
                              "beginnerMode10_v4_12", "[69,184,183]", "地狱模式"},
                      ModeRun{"reverse", "en", kReverseCell, true, 30, "bestNumMode13", "beginnerMode13_v4_12",
                              "[210,70,137]", "Reverse Mode"},
                      ModeRun{"reverseChinese", "zh", kReverseCell, true, 30, "bestNumMode13",
                              "beginnerMode13_v4_12", "[210,70,137]", "颠倒模式"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
