// A whole Side run through the headless driver: from the menu's Side cell onto the board on
// its side, strips tapped as they come in from the right, one let through at the left edge,
// the pink panel and the stored record, and again onto a board that enters from the right.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/system/Language.h"
#include "tests/integration/DriverRun.h"

using namespace engine;

namespace {

class SideDriverRun : public DriverRun, public ::testing::WithParamInterface<RunLanguage> {
protected:
    // The dark strips still to tap in a dump, by their lower-left corners.
    static std::vector<Vec2> liveStrips(const std::string& dump) {
        static const std::regex strip(
            R"re("kind":"color","tag":0,"z":1,"x":([-0-9.e]+),"y":([-0-9.e]+),"width":160,"height":259)re");
        std::vector<Vec2> out;
        for (std::sregex_iterator it(dump.begin(), dump.end(), strip), end; it != end; ++it)
            out.emplace_back(std::stof((*it)[1]), std::stof((*it)[2]));
        return out;
    }
    // Taps the middle of the leftmost strip to tap, once it is on screen.
    void tapLeftmostStrip() {
        std::optional<Vec2> leftmost;
        for (Vec2 s : liveStrips(run("dump")))
            if (!leftmost || s.x < leftmost->x) leftmost = s;
        if (leftmost && leftmost->x + 80 < 640)
            run("tap " + std::to_string(leftmost->x + 80) + " " + std::to_string(leftmost->y + 129));
    }
    static std::string score(const std::string& dump) {
        static const std::regex label(R"re("kind":"label","tag":-1,"z":8,[^{}]*"text":"(\d+)")re");
        std::smatch m;
        return std::regex_search(dump, m, label) ? m[1].str() : "none";
    }
    // Six strips one beside the other from x = 160, in the four lanes over the bar.
    static void expectEnteringFromTheRight(const std::string& dump) {
        std::set<float> xs;
        for (Vec2 s : liveStrips(dump)) {
            xs.insert(s.x);
            EXPECT_EQ(std::set<float>({100, 359, 618, 877}).count(s.y), 1u) << s.y;
        }
        EXPECT_EQ(xs, (std::set<float>{160, 320, 480, 640, 800, 960}));
    }
};

TEST_P(SideDriverRun, FromItsGridCellThroughAMissToThePinkPanelTheRecordAndAgain) {
    system::setLanguageOverride(GetParam().language);
    const std::filesystem::path shots = data / "shots";
    std::filesystem::create_directories(shots);
    auto shot = [&](const std::string& name) {
        run("shot " + (shots / (name + ".png")).string());
        EXPECT_TRUE(std::filesystem::exists(shots / (name + ".png"))) << name;
    };

    openFromTheGrid(106, 322);  // Side: the left-hand cell of the second row from the bottom
    EXPECT_EQ(run("store isRight"), "true\n");
    EXPECT_EQ(run("store beginnerMode18_v4_12"), "false\n");
    std::string dump = run("dump");
    expectEnteringFromTheRight(dump);
    EXPECT_TRUE(shows(dump, GetParam().language == std::string("zh") ? "开始" : "Start"));
    shot("board");

    // Three seconds of taps, then none: the next strip slips past the left edge.
    for (int tick = 0; tick < 180; ++tick) {
        tapLeftmostStrip();
        run("tick 1");
    }
    auto running = [] { return static_cast<Layer*>(runningLayer())->isTouchEnabled(); };
    ASSERT_TRUE(running()) << "the scripted player missed a strip";
    std::string before = run("dump");
    for (int i = 0; i < 200 && running(); ++i) {
        before = run("dump");
        run("tick 1");
    }
    ASSERT_FALSE(running()) << "no miss";
    shot("missed");

    run("tick 130");  // the panel after 1.2 s, and the new-record badge
    dump = run("dump");
    EXPECT_NE(dump.find("\"colour\":[209,50,185]"), std::string::npos) << "the pink panel";
    EXPECT_TRUE(shows(dump, GetParam().title));
    ASSERT_NE(score(before), "none");
    EXPECT_GT(std::stoi(score(before)), 10);
    EXPECT_EQ(run("store bestNumMode18"), score(before) + "\n");
    EXPECT_NE(run("sounds").find("\"error_piano.m4a\""), std::string::npos);
    shot("panel");

    run("tap 320 428");  // again
    run("tick 30");
    dump = run("dump");
    expectEnteringFromTheRight(dump);
    EXPECT_EQ(score(dump), "0");
    shot("again");
}

INSTANTIATE_TEST_SUITE_P(Languages, SideDriverRun,
                         ::testing::Values(RunLanguage{"english", "en", "Side Mode"},
                                           RunLanguage{"chinese", "zh", "侧入模式"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
