// Whole Running runs through the headless driver, in English and in Chinese: from the Running
// cell of the mode grid, a player who swipes out of every red tile's way until the score is
// made, then stands still; the crash, the brown panel and the stored record.
#include <algorithm>
#include <cmath>
#include <regex>
#include <vector>

#include "engine/system/Language.h"
#include "tests/integration/DriverRun.h"

namespace {

constexpr float kLane = (640.f - 140) / 3, kTile = (1136.f - 100) / 4;

struct Language {
    const char* name;
    const char* code;
    const char* title;
    const char* help;
};

class RunningRun : public DriverRun, public ::testing::WithParamInterface<Language> {
protected:
    static int laneOf(float x) { return static_cast<int>(std::lround((x - 70) / kLane)); }

    static int runnerLane(const std::string& dump) {
        static const std::regex runner(R"re("z":1,"x":([-0-9.e]+),"y":100,"width":166.66667[^{}]*"colour":\[30,30,30\])re");
        std::smatch m;
        return std::regex_search(dump, m, runner) ? laneOf(std::stof(m[1])) : -1;
    }
    // The lanes of the red tiles that will reach the runner within two tile heights.
    static std::vector<int> comingLanes(const std::string& dump) {
        static const std::regex red(
            R"re("z":1,"x":([-0-9.e]+),"y":([-0-9.e]+),"width":166.66667[^{}]*"colour":\[255,0,0\])re");
        std::vector<int> lanes;
        for (std::sregex_iterator it(dump.begin(), dump.end(), red), end; it != end; ++it) {
            const float above = std::stof((*it)[2]) - 100;
            if (-kTile < above && above < 2 * kTile) lanes.push_back(laneOf(std::stof((*it)[1])));
        }
        return lanes;
    }
    static int score(const std::string& dump) {
        static const std::regex label(R"re("kind":"label","tag":-1,"z":8[^{}]*"text":"(\d+)")re");
        std::smatch m;
        return std::regex_search(dump, m, label) ? std::stoi(m[1]) : -1;
    }
    static bool running(const std::string& dump) { return dump.find("\"colour\":[103,82,76]") == std::string::npos; }

    // One stroke of one finger, 30 units sideways.
    void swipe(int direction) {
        ++finger;
        const std::string id = " " + std::to_string(finger);
        run("down 320 300" + id);
        run("move " + std::to_string(320 + 30 * direction) + " 300" + id);
        run("up " + std::to_string(320 + 30 * direction) + " 300" + id);
    }

    int finger = 0;
};

TEST_P(RunningRun, FromItsGridCellDodgingUntilTheScoreIsMadeThenTheCrashAndTheRecord) {
    engine::system::setLanguageOverride(GetParam().code);
    openFromTheGrid(533, 779);  // Running: the right-hand cell of the third row from the top
    std::string dump = run("dump");
    ASSERT_TRUE(shows(dump, GetParam().help));
    ASSERT_EQ(runnerLane(dump), 1);
    const std::filesystem::path shots = data / "shots";
    std::filesystem::create_directories(shots);
    run("shot " + (shots / "before.png").string());

    constexpr int kGoal = 6;
    int swipes = 0;
    for (int i = 0; i < 1200 && score(dump) < kGoal && running(dump); ++i) {
        const int lane = runnerLane(dump);
        const std::vector<int> coming = comingLanes(dump);
        auto free = [&](int l) { return std::find(coming.begin(), coming.end(), l) == coming.end(); };
        if (i == 0 || !free(lane)) {
            // The first stroke starts the run too; after it, out of the way.
            const int to = lane == 0 ? 1 : lane == 2 ? 1 : free(0) ? 0 : 2;
            swipe(to > lane ? 1 : -1);
            ++swipes;
        }
        run("tick 6");
        dump = run("dump");
    }
    ASSERT_TRUE(running(dump)) << "the dodger was hit";
    ASSERT_EQ(score(dump), kGoal);
    EXPECT_GT(swipes, 1) << "it had tiles to dodge";
    run("shot " + (shots / "running.png").string());
    const std::string sounds = run("sounds");
    EXPECT_NE(sounds.find(".mp3"), std::string::npos) << "a note for every change";

    // Standing still: a red tile comes down the runner's lane before long.
    for (int i = 0; i < 600 && running(dump); ++i) {
        run("tick 1");
        dump = run("dump");
    }
    ASSERT_FALSE(running(dump));
    EXPECT_TRUE(shows(dump, GetParam().title));
    EXPECT_EQ(run("store bestNumMode16"), std::to_string(kGoal) + "\n");
    EXPECT_NE(run("sounds").find("\"error_piano.m4a\""), std::string::npos);
    run("tick 60");  // the new-record badge
    EXPECT_NE(run("dump").find("newBest"), std::string::npos);
    run("shot " + (shots / "panel.png").string());
    EXPECT_TRUE(std::filesystem::exists(shots / "panel.png"));
}

INSTANTIATE_TEST_SUITE_P(Languages, RunningRun,
                         ::testing::Values(Language{"english", "en", "Running Mode", "SWEEP to avoid the Red Tiles!"},
                                           Language{"chinese", "zh", "跑酷模式", "左右滑动来躲避危险的红块儿!"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
