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
#include "tests/support/GameFixture.h"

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

class ScrollingModeRun : public GameFixture, public ::testing::WithParamInterface<ModeRun> {
protected:
    std::string send(const std::string& command) {
        std::ostringstream out, err;
        driver->execute(command, ++line, out, err);
        EXPECT_EQ(err.str(), "") << command;
        return out.str();
    }
    void tapAt(Vec2 p) { send("tap " + std::to_string(p.x) + " " + std::to_string(p.y)); }

    // The centre of the lowest tile still to be tapped, once it shows on the screen. Red tiles
    // and marks carry other tags.
    static std::optional<Vec2> nextTile(const std::string& dump) {
        static const std::regex live(R"re("kind":"color","tag":0,"z":1,"x":([-0-9.e]+),"y":([-0-9.e]+),"width":160,"height":284)re");
        std::optional<Vec2> lowest;
        for (std::sregex_iterator it(dump.begin(), dump.end(), live), end; it != end; ++it) {
            const Vec2 centre{std::stof((*it)[1]) + 80, std::stof((*it)[2]) + 142};
            if (centre.y < H && (!lowest || centre.y < lowest->y)) lowest = centre;
        }
        return lowest;
    }

    AppDelegate app;
    std::unique_ptr<Driver> driver;
    int line = 0;
};

TEST_P(ScrollingModeRun, FromItsGridCellToItsPanelWithTheRecordStored) {
    const ModeRun& mode = GetParam();
    system::setLanguageOverride(mode.language);
    ASSERT_TRUE(app.launched());
    driver = std::make_unique<Driver>(app, audio, *renderer, *store);
    send("tick 80");      // the splash
    send("tap 320 431");  // start
    send("tick 25");
    const ModeCellLook& look = lookOf(mode.cell);
    tapAt({(static_cast<float>(look.column) + 0.5f) * W / 3, 100 + (static_cast<float>(look.row) + 0.5f) * (H - 100) / 7});
    send("tick 25");
    EXPECT_EQ(send("store " + std::string(mode.recordKey)), "(none)\n");
    send("shot " + (data / "board.png").string());

    int taps = 0;
    for (int t = 0; t < 3000 && taps < mode.taps; ++t) {
        if (const auto tile = nextTile(send("dump"))) {
            tapAt(*tile);
            ++taps;
        }
        send("tick 1");
    }
    ASSERT_EQ(taps, mode.taps);

    std::string dump;
    for (int t = 0; t < 120 && dump.find(mode.panelColour) == std::string::npos; ++t) {
        send("tick 10");
        dump = send("dump");
    }
    ASSERT_NE(dump.find(mode.panelColour), std::string::npos) << "the panel";
    EXPECT_NE(dump.find("\"text\":\"" + std::string(mode.title) + "\""), std::string::npos);
    const std::string stored = send("store " + std::string(mode.recordKey));
    ASSERT_NE(stored, "(none)\n");
    const int best = std::stoi(stored);
    EXPECT_EQ(best, mode.record);
    // The panel's large number is the record it has just set.
    EXPECT_NE(dump.find("\"kind\":\"atlas\""), std::string::npos);
    EXPECT_NE(dump.find("\"text\":\"" + std::to_string(best) + "\""), std::string::npos);
    send("tick 60");
    EXPECT_NE(send("dump").find(mode.language == std::string("zh") ? "newBestCN.png" : "newBest.png"), std::string::npos);
    send("shot " + (data / "panel.png").string());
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
