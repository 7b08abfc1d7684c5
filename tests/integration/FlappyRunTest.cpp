// A whole Flappy run through the headless driver, in English and in Chinese: from the Flappy
// cell of the mode grid, flapping through pipe pairs by what the dump shows, then letting the
// ball fall into the ground, to the teal panel and the stored record.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <regex>
#include <string>

#include "engine/system/Language.h"
#include "engine/system/Random.h"
#include "tests/integration/DriverRun.h"

using namespace engine;

namespace {

struct LanguageCase {
    const char* name;
    const char* language;
    const char* title;
    const char* help;
};
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class FlappyDriverRun : public DriverRun, public ::testing::WithParamInterface<LanguageCase> {
protected:
    static float ballY(const std::string& dump) {
        static const std::regex ball(R"re("kind":"sprite","tag":-1,"z":8,"x":210,"y":([-0-9.e]+),[^{}]*"image":"ball0)re");
        std::smatch m;
        return std::regex_search(dump, m, ball) ? std::stof(m[1]) : -1;
    }
    struct Gap {
        float pipeX, top;  // the upper pipe's left and lower edges
    };
    // The next gap the ball has to pass: under the nearest upper pipe not behind it.
    static std::optional<Gap> nextGap(const std::string& dump) {
        static const std::regex pipe(R"re("kind":"color","tag":(9|90),"z":1,"x":([-0-9.e]+),"y":([-0-9.e]+),"width":108)re");
        std::optional<Gap> nearest;
        for (std::sregex_iterator it(dump.begin(), dump.end(), pipe), end; it != end; ++it) {
            const float x = std::stof((*it)[2]), y = std::stof((*it)[3]);
            if (y < 0 || x + 108 < 165 || (nearest && nearest->pipeX < x)) continue;
            nearest = Gap{x, y};
        }
        return nearest;
    }
    // Whether the ball, falling at `speed` from `y` without a flap, clears the gap's lower pipe
    // until it is out of the gap (the ball's left edge is at 165, its half height 45).
    static bool fallsClear(float y, float speed, const Gap& gap) {
        for (float right = gap.pipeX + 108; right >= 165; right -= 4.6f) {
            speed *= speed <= 4 ? 1.16f : speed <= 8 ? 1.09f : 1.04f;
            y -= speed;
            if (y - 45 <= gap.top - 230 + 5) return false;
        }
        return true;
    }
    static std::string score(const std::string& dump) {
        static const std::regex label(R"re("kind":"label","tag":-1,"z":10,[^{}]*"text":"(\d+)")re");
        std::smatch m;
        return std::regex_search(dump, m, label) ? m[1].str() : "none";
    }
};

TEST_P(FlappyDriverRun, FromItsGridCellThroughPipesToTheGroundTheTealPanelAndTheRecord) {
    system::setLanguageOverride(GetParam().language);
    // A seed whose first gaps this simple flapper gets through; with others a steep drop right
    // after a high gap takes more foresight than it has.
    system::setSeedOverride(3);
    openFromTheGrid(320, 939);  // Flappy: the middle cell of the second row from the top
    std::string dump = run("dump");
    ASSERT_TRUE(shows(dump, GetParam().help));
    run("shot " + (data / "flappy-ready.png").string());

    // Flap whenever the ball has sunk to the bottom of the gap ahead, unless it leaves the gap
    // before it would touch its lower pipe, until three pairs are passed.
    run("tap 320 300");
    int frames = 0;
    float y = ballY(run("dump"));
    while (score(dump) != "3" && frames < 1500) {
        run("tick 1");
        ++frames;
        dump = run("dump");
        const auto gap = nextGap(dump);
        ASSERT_TRUE(gap) << "a pair is always on its way";
        const float speed = y - ballY(dump);
        y = ballY(dump);
        // Low in the gap: a flap's 106 units then keep the ball's top below the upper pipe.
        if (y < gap->top - 165 && !(speed > 0 && fallsClear(y, speed, *gap))) run("tap 320 300");
        ASSERT_FALSE(dump.find("\"colour\":[0,135,147]") != std::string::npos) << "crashed after " << frames;
    }
    ASSERT_EQ(score(dump), "3");
    run("shot " + (data / "flappy-flying.png").string());

    // No more flaps: the ball falls into the ground, lies on it, and the panel comes.
    run("tick 200");
    dump = run("dump");
    EXPECT_FLOAT_EQ(ballY(dump), 164);
    EXPECT_NE(dump.find("\"colour\":[0,135,147]"), std::string::npos) << "the teal panel";
    EXPECT_TRUE(shows(dump, GetParam().title));
    EXPECT_NE(dump.find("\"image\":\"flappyBg.png\""), std::string::npos);
    EXPECT_NE(dump.find("newBest"), std::string::npos);
    EXPECT_EQ(run("store bestNumMode17"), "3\n");
    const std::string sounds = run("sounds");
    EXPECT_NE(sounds.find("\"sfx_point.aif\""), std::string::npos);
    EXPECT_NE(sounds.find("\"error_piano.m4a\""), std::string::npos);
    run("shot " + (data / "flappy-panel.png").string());
    EXPECT_TRUE(std::filesystem::exists(data / "flappy-panel.png"));
}

INSTANTIATE_TEST_SUITE_P(Languages, FlappyDriverRun,
                         ::testing::Values(LanguageCase{"english", "en", "Flappy Mode", "Flappy Bird is coming!"},
                                           LanguageCase{"chinese", "zh", "贱鸟模式", "像素鸟回来了!"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
