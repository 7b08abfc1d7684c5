// The song chosen on the settings page is the song of every mode that plays one, Battle's two
// players and Flappy included (whose own draw keeps to the first five).
#include <gtest/gtest.h>

#include "framework/StoredKeys.h"
#include "engine/system/Random.h"
#include "menu/Launcher.h"
#include "tests/engine/log/LogCapture.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

class ChosenSong : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        wasLogging = log::isEnabled();
        log::setEnabled(true);
    }
    void TearDown() override {
        log::setEnabled(wasLogging);
        GameFixture::TearDown();
    }
    bool wasLogging = false;
};

// The song indices a scene's build logged.
std::vector<std::string> songsLogged(const CapturedLines& log) {
    std::vector<std::string> out;
    for (const std::string& line : log.lines)
        if (line.rfind("!!numMusic : ", 0) == 0) out.push_back(line);
    return out;
}

TEST_F(ChosenSong, EveryModePlaysTheStoredSongAndAStaleNumberDraws) {
    const Launcher launcher = Launcher::standard();
    int modes = 0;
    for (int c = 0; c < kModeCellCount; ++c) {
        const Launch& launch = launcher.of(static_cast<ModeCell>(c));
        if (!launch.scene) continue;
        SCOPED_TRACE(launch.mode);
        ++modes;
        keys::write(keys::songNumber, 9);  // beyond Battle's and Flappy's five
        {
            CapturedLines log;
            show(launch.scene());
            ticks(30);  // Race chooses its first level's song a moment after it opens
            const std::vector<std::string> songs = songsLogged(log);
            ASSERT_FALSE(songs.empty());
            for (const std::string& line : songs) EXPECT_EQ(line, "!!numMusic : 8 !!");
            if (launch.mode == 7) {
                EXPECT_EQ(songs.size(), 2u) << "one song for each player";
            }
        }
        keys::write(keys::songNumber, 40);  // no such song: a draw from the mode's own range
        {
            CapturedLines log;
            show(launch.scene());
            for (const std::string& line : songsLogged(log)) {
                const int index = std::stoi(line.substr(13));
                EXPECT_LT(index, launch.mode == 7 || launch.mode == 17 ? 5 : 11) << line;
            }
        }
    }
    EXPECT_EQ(modes, 20);
}

TEST_F(ChosenSong, TheBoardOfASeedIsTheSameWhateverTheSong) {
    auto board = [&](int songNumber) {
        keys::write(keys::songNumber, songNumber);
        system::setSeedOverride(11);
        system::seedFromClock();  // as the menu does before a mode opens
        show(Launcher::standard().of(ModeCell::Classic).scene());
        std::vector<float> darkTiles;
        for (Node* n : find(runningLayer(), [](Node* n) { return std::string(n->kind()) == "color" && n->tag() == 0; }))
            darkTiles.push_back(n->x() * 10000 + n->y());
        return darkTiles;
    };
    const std::vector<float> drawn = board(0);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(board(3), drawn);
    system::setSeedOverride(std::nullopt);
}

}  // namespace
