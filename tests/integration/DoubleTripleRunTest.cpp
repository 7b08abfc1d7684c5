// Whole runs of Double and Triple through the headless driver: from the mode's grid cell,
// two or three fingers down on every row in one tick, then a row let through, the panel in
// the tiles' colours and the stored record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/system/Language.h"
#include "tests/integration/DriverRun.h"

using namespace engine;

namespace {

struct RunCase {
    const char* name;
    const char* language;
    Vec2 cell;  // where the grid shows the mode
    int mode;
    float columns;
    int fingers;
    const char* title;
    const char* panelColour;  // as the dump writes it
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class MultiTileDriverRun : public DriverRun, public ::testing::WithParamInterface<RunCase> {
protected:
    // The corners of the live tiles of the lowest row in a dump.
    std::vector<Vec2> lowestRow(const std::string& dump) const {
        static const std::regex tile(R"re("kind":"color","tag":0,"z":[01],"x":([-0-9.e]+),"y":([-0-9.e]+),"width":([0-9.e]+))re");
        std::vector<Vec2> all, row;
        for (std::sregex_iterator it(dump.begin(), dump.end(), tile), end; it != end; ++it)
            if (std::abs(std::stof((*it)[3]) - 640 / GetParam().columns) < 0.01f)
                all.push_back({std::stof((*it)[1]), std::stof((*it)[2])});
        float lowest = 1e9f;
        for (Vec2 c : all) lowest = std::min(lowest, c.y);
        for (Vec2 c : all)
            if (c.y == lowest) row.push_back(c);
        return row;
    }
    // Puts a finger on every tile of the lowest row once it shows, all in one tick; how many.
    int pressLowestRow() {
        const float w = 640 / GetParam().columns, h = 1136 / GetParam().columns;
        const std::vector<Vec2> row = lowestRow(run("dump"));
        if (row.empty() || row.front().y + h / 2 >= 1136) return 0;
        std::vector<std::string> ups;
        for (const Vec2 c : row) {
            const std::string at = std::to_string(c.x + w / 2) + " " + std::to_string(c.y + h / 2) + " " +
                                   std::to_string(++finger);
            run("down " + at);
            ups.push_back("up " + at);
        }
        for (const std::string& up : ups) run(up);
        return static_cast<int>(row.size());
    }
    static bool running() { return static_cast<Layer*>(runningLayer())->isTouchEnabled(); }
    int finger = 0;
};

TEST_P(MultiTileDriverRun, FromItsGridCellWithSeveralFingersToThePanelAndTheRecord) {
    const RunCase& c = GetParam();
    const std::string n = std::to_string(c.mode);
    system::setLanguageOverride(c.language);
    const std::filesystem::path shots = data / "shots";
    std::filesystem::create_directories(shots);
    auto shot = [&](const std::string& name) {
        run("shot " + (shots / (name + ".png")).string());
        EXPECT_TRUE(std::filesystem::exists(shots / (name + ".png"))) << name;
    };

    openFromTheGrid(c.cell.x, c.cell.y);
    EXPECT_EQ(run("store beginnerMode" + n + "_v4_12"), "false\n");
    EXPECT_EQ(run("store playNumberMode" + n + "_v4_12"), "1\n");
    EXPECT_EQ(lowestRow(run("dump")).size(), static_cast<std::size_t>(c.fingers));
    shot("board");

    // Five seconds of every row tapped with every finger at once, then hands off.
    int score = 0;
    for (int tick = 0; tick < 300; ++tick) {
        const int tapped = pressLowestRow();
        EXPECT_TRUE(tapped == 0 || tapped == c.fingers) << "tick " << tick;
        score += tapped;
        run("tick 1");
    }
    ASSERT_TRUE(running()) << "a row was missed while the fingers kept up";
    EXPECT_GT(score, 10 * c.fingers);
    for (int i = 0; i < 200 && running(); ++i) run("tick 1");
    ASSERT_FALSE(running()) << "no row let through";
    shot("missed");

    run("tick 130");  // the panel after 1.2 s, the new-record badge 0.5 s later
    const std::string dump = run("dump");
    const std::regex panel(std::string(R"re("z":10,"x":0,"y":0,"width":640,"height":1136,[^{}]*"colour":\[)re") +
                           c.panelColour + "\\]");
    EXPECT_TRUE(std::regex_search(dump, panel)) << "the win panel in the leader's colour";
    EXPECT_TRUE(shows(dump, c.title));
    EXPECT_NE(dump.find("newBest"), std::string::npos);
    EXPECT_EQ(run("store bestNumMode" + n), std::to_string(score) + "\n");
    EXPECT_NE(run("sounds").find("\"error_piano.caf\""), std::string::npos);
    shot("panel");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MultiTileDriverRun,
    ::testing::Values(RunCase{"doubleEnglish", "en", {320, 470}, 11, 4, 2, "Double Mode", "151,189,104"},
                      RunCase{"doubleChinese", "zh", {320, 470}, 11, 4, 2, "双骄模式", "151,189,104"},
                      RunCase{"tripleEnglish", "en", {533, 322}, 14, 6, 3, "Triple Mode", "117,149,40"},
                      RunCase{"tripleChinese", "zh", {533, 322}, 14, 6, 3, "小三模式", "117,149,40"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
