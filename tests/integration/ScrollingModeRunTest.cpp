// Whole runs of Crazy and Heartbeat through the headless driver, in both languages: from the
// title page through the mode's grid cell to its panel and its stored record, played the way
// an automation script plays them, by the dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "app/AppDelegate.h"
#include "engine/host/headless/Driver.h"
#include "engine/system/Language.h"
#include "menu/ModeCells.h"
#include "tests/integration/DriverRun.h"

using namespace engine;

namespace {

constexpr float W = 640, H = 1136;

struct ModeRun {
    const char* name;
    const char* language;
    ModeCell cell;
    int taps;  // then the player stops
    const char* title;
    const char* panelColour;
    const char* recordKey;
    int record;
};

class ScrollingModeRun : public DriverRun, public ::testing::WithParamInterface<ModeRun> {};

TEST_P(ScrollingModeRun, FromItsGridCellToItsPanelWithTheRecordStored) {
    const ModeRun& mode = GetParam();
    system::setLanguageOverride(mode.language);
    const ModeCellLook& look = lookOf(mode.cell);
    openFromTheGrid((static_cast<float>(look.column) + 0.5f) * W / 3,
                    100 + (static_cast<float>(look.row) + 0.5f) * (H - 100) / 7);
    EXPECT_EQ(run("store " + std::string(mode.recordKey)), "(none)\n");
    run("shot " + (data / "board.png").string());

    int taps = 0;
    for (int t = 0; t < 3000 && taps < mode.taps; ++t) {
        if (const auto tile = shownLiveTile(run("dump"))) {
            tapAt(*tile);
            ++taps;
        }
        run("tick 1");
    }
    ASSERT_EQ(taps, mode.taps);

    std::string dump;
    for (int t = 0; t < 120 && dump.find(mode.panelColour) == std::string::npos; ++t) {
        run("tick 10");
        dump = run("dump");
    }
    ASSERT_NE(dump.find(mode.panelColour), std::string::npos) << "the panel";
    EXPECT_NE(dump.find("\"text\":\"" + std::string(mode.title) + "\""), std::string::npos);
    const std::string stored = run("store " + std::string(mode.recordKey));
    ASSERT_NE(stored, "(none)\n");
    const int best = std::stoi(stored);
    EXPECT_EQ(best, mode.record);
    // The panel's large number is the record it has just set.
    EXPECT_NE(dump.find("\"kind\":\"atlas\""), std::string::npos);
    EXPECT_NE(dump.find("\"text\":\"" + std::to_string(best) + "\""), std::string::npos);
    run("tick 60");
    EXPECT_NE(run("dump").find(mode.language == std::string("zh") ? "newBestCN.png" : "newBest.png"), std::string::npos);
    run("shot " + (data / "panel.png").string());
    EXPECT_TRUE(std::filesystem::exists(data / "panel.png"));
    if (const char* dir = std::getenv("STACCATO_SHOTS")) {
        std::filesystem::copy_file(data / "board.png", std::string(dir) + "/run-" + mode.name + "-board.png",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(data / "panel.png", std::string(dir) + "/run-" + mode.name + "-panel.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// Crazy's record is the taps. Heartbeat's is the distance, eight metres a row: the start row,
// thirty tapped rows and the nine let through that spend the 15 + 30 hearts.
INSTANTIATE_TEST_SUITE_P(
    Modes, ScrollingModeRun,
    ::testing::Values(
        ModeRun{"crazyEnglish", "en", ModeCell::Crazy, 30, "Crazy Mode", "\"colour\":[38,147,140]", "bestNumMode5", 30},
        ModeRun{"crazyChinese", "zh", ModeCell::Crazy, 30, "惊险模式", "\"colour\":[38,147,140]", "bestNumMode5", 30},
        ModeRun{"heartbeatEnglish", "en", ModeCell::Heartbeat, 30, "Heartbeat Mode", "\"colour\":[116,20,10]",
                "bestNumMode19", 320},
        ModeRun{"heartbeatChinese", "zh", ModeCell::Heartbeat, 30, "心跳模式", "\"colour\":[116,20,10]",
                "bestNumMode19", 320}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
