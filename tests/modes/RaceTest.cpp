// Race played level by level: the banner and the status bar, the clock that carries what a
// level leaves, the finish panel two taps short of each target, and the one red panel that
// counts every level.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/nodes/Label.h"
#include "engine/system/Random.h"
#include "framework/Board.h"
#include "framework/Random.h"
#include "menu/Launcher.h"
#include "modes/race/Race.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

// The 640 by 1136 design window holds four rows of 284 and four columns of 160, so a tile's centre
// lies 80 right of and 142 above its lower left corner.
constexpr float ROW = 1136.0f / 4, COL = 640.0f / 4;
constexpr Color3B kRed{229, 50, 50};

// The using lines make Race's inherited members public, so the tests can read and set a running
// game's state without accessors in Race itself. A member renamed there must be renamed here too.
class RaceProbe : public Race {
public:
    static Ptr<Scene> scene() { return sceneWith<RaceProbe>(); }
    using Race::_bannerCarried;
    using Race::_bannerLevel;
    using Race::_bannerTarget;
    using Race::_board;
    using Race::_carriedTime;
    using Race::_countLabel;
    using Race::_errorTile;
    using Race::_helpPanel;
    using Race::_isStarted;
    using Race::_level;
    using Race::_levelBanner;
    using Race::_levelCount;
    using Race::_levelLabel;
    using Race::_levelTarget;
    using Race::_levelText;
    using Race::_noteCursor;
    using Race::_secondMarkLabel;
    using Race::_songIndex;
    using Race::_statusBg;
    using Race::_timeLabel;
    using Race::_run;
    using Race::_totalCount;

protected:
    // A scene asked for through this hook holds a RaceProbe again, not a plain Race.
    Ptr<Scene> freshScene() const override { return scene(); }
};

class RaceTest : public ModeFixture {
protected:
    // Opens a race and returns its layer. The cast to a reference throws std::bad_cast if the
    // running layer is not a RaceProbe. The running scene owns the layer, so the reference must
    // not be used once another scene has replaced it.
    RaceProbe& start() {
        open(RaceProbe::scene());
        return dynamic_cast<RaceProbe&>(layer());
    }

    // Ticks until the banner has gone and touch is on; the ticks it took.
    int untilTouchOn(RaceProbe& game) {
        // The cap of 300 ticks makes a banner that never leaves a failed expectation instead of an
        // endless loop; a normal level start takes 102. If touch is already on, this returns 0
        // without a tick, so calling it twice in a row does no harm.
        int n = 0;
        while (!game.isTouchEnabled() && n < 300) {
            ticks(1);
            ++n;
        }
        EXPECT_TRUE(game.isTouchEnabled());
        return n;
    }

    // The live dark tile of the lowest row: the one to tap next.
    static const Tile* current(const RaceProbe& game) {
        // Goes by the board's row number, not by height on screen, and gives null when no tile is
        // live.
        const Tile* lowest = nullptr;
        for (const auto& t : game._board->tiles())
            if (t->isLive() && (!lowest || t->row() < lowest->row())) lowest = t.get();
        return lowest;
    }
    void tapCurrent(const RaceProbe& game) {
        const Tile* t = current(game);
        // A fatal assertion leaves only this method, so the calling test runs on after the
        // failure.
        ASSERT_NE(t, nullptr);
        tap(centreOf(t->node()));
    }
    // Waits for the level's touch, then taps `taps` tiles, ten ticks apart.
    void playLevel(RaceProbe& game, int taps) {
        // Each tap looks up the current tile and its centre afresh, since the board moves after
        // every tap. When `taps` is the level's target, the ten ticks after the last tap run past
        // the 0.1 s before the next board, so this returns with touch off and the next level
        // already begun.
        untilTouchOn(game);
        for (int i = 0; i < taps; ++i) {
            SCOPED_TRACE(i);
            tapCurrent(game);
            ticks(10);
        }
    }
    // White two columns away from the current tile, well inside the current row.
    void tapWrong(const RaceProbe& game) {
        // Two columns on, wrapping round, is never the tile's own column: from column 3, (3 + 2) %
        // 4 = 1, so the tap lands at x = 240, y = 426. The height is the middle of the second row
        // from the bottom, where the current tile waits. There must be a live tile on the board.
        const int column = (current(game)->column() + 2) % 4;
        tap(static_cast<float>(column) * COL + COL / 2, ROW + ROW / 2);
    }

    static int liveTiles(const RaceProbe& game) {
        return static_cast<int>(std::count_if(game._board->tiles().begin(), game._board->tiles().end(),
                                              [](const auto& t) { return t->isLive(); }));
    }
    // The pointers are borrowed from the board and hold only as long as it keeps those tiles.
    static std::vector<const Tile*> finishPanels(const RaceProbe& game) {
        std::vector<const Tile*> out;
        for (const auto& t : game._board->tiles())
            if (t->kind() == TileKind::Finish) out.push_back(t.get());
        return out;
    }
    // Copies the six pointers as they are now, so call it again after each step: a wrong tap sets
    // them all to null, and a time-out clears the first three.
    static std::vector<Node*> statusBar(const RaceProbe& game) {
        return {game._timeLabel, game._secondMarkLabel, game._countLabel, game._levelText, game._levelLabel,
                game._statusBg};
    }
    // Tells the numbers apart by scale alone: 1.3 is the result, 0.45 the best. The float
    // comparison is exact, so pass the same literal the panel was scaled with. Only direct
    // children are searched.
    static Node* number(Node& panel, float scale) {
        for (const auto& child : panel.children())
            if (std::string(child->kind()) == "atlas" && child->scale() == scale) return child.get();
        return nullptr;
    }
    // Hides the fixture's method of the same name: it waits at most 200 ticks, which covers the 72
    // and 96 ticks the two endings take, and reports a wrong number of panels as a failed
    // expectation instead of throwing.
    Node& onlyPanel() {
        for (int i = 0; i < 200 && panels().empty(); ++i) ticks(1);
        EXPECT_EQ(panels().size(), 1u);
        return *panels().front();
    }
};

TEST_F(RaceTest, TheBoardWaitsUnderTheBannerWithTouchOff) {
    RaceProbe& game = start();
    const auto& tiles = game._board->tiles();
    ASSERT_EQ(tiles.size(), 7u) << "six dark rows and the start row";
    // The dark tiles come first in the list, from the bottom up, at heights 284, 568, 852 and so
    // on; the start row comes last and fills the row below them. From the fourth on, the tiles
    // begin at or above the window's top edge, 1136.
    for (int r = 0; r < 6; ++r) {
        EXPECT_TRUE(tiles[r]->isLive());
        EXPECT_EQ(tiles[r]->node().y(), (r + 1) * ROW);
    }
    const Node& startRow = tiles[6]->node();
    EXPECT_EQ(tiles[6]->kind(), TileKind::StartRow);
    EXPECT_EQ(startRow.color(), (Color3B{255, 255, 0}));
    // At z 2 the start row is not among the fixture's rows(), which takes only z 1.
    EXPECT_EQ(startRow.zOrder(), 2);
    auto* go = static_cast<Label*>(game.childByTag(22));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->text(), "Go!");
    EXPECT_EQ(go->fontSize(), 60);
    EXPECT_EQ(go->position(), centreOf(tiles[0]->node()));

    // With x at W the banner waits just beyond the right edge. Its height is 681.6 - 125 = 556.6.
    EXPECT_EQ(game._levelBanner->position(), Vec2(W, 0.6f * H - 125));
    EXPECT_EQ(game._levelBanner->zOrder(), 99);
    for (Node* n : statusBar(game)) EXPECT_FALSE(n->isVisible());

    // The help's three lines on its taller panel.
    Node& help = *game._helpPanel;
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.contentSize(), Size(W, 230));
    EXPECT_EQ(help.position(), Vec2(0, 3 * H / 4 - 115));
    struct Line { const char* text; float size, y; };
    for (Line l : {Line{"Don't touch any white tile!", 50, 165}, Line{"10 seconds for very level,If mission completed,", 30, 105},
                   Line{"The left time will cumulate to next level.", 30, 55}}) {
        auto* label = static_cast<Label*>(find(help, "label", l.text));
        ASSERT_NE(label, nullptr) << l.text;
        EXPECT_EQ(label->fontSize(), l.size);
        EXPECT_EQ(label->position(), Vec2(W / 2, l.y));
    }

    // Tick 60 falls in the banner's rest, which lasts from tick 36 to tick 90, so the tap hits a
    // tile that is in place but must not count yet.
    ticks(60);
    tap(centreOf(tiles[0]->node()));
    EXPECT_EQ(game._levelCount, 0) << "no touch while the banner shows";
    EXPECT_TRUE(tiles[0]->isLive());
}

TEST_F(RaceTest, ASeededRunDrawsTheColumnsAtBuildAndTheSongAtTheLevelsStart) {
    // Seeding here and again before the draws below starts the same sequence twice, provided
    // seedFromClock takes the same seed both times.
    system::seedFromClock();
    RaceProbe& game = start();
    untilTouchOn(game);
    system::seedFromClock();
    // The order of the draws is what is tested: six columns from the bottom row up, then the song.
    // One more draw by the mode in between would shift every number after it.
    for (int r = 0; r < 6; ++r) EXPECT_EQ(game._board->tiles()[r]->column(), getRandomNumber(0, 4)) << r;
    EXPECT_EQ(game._songIndex, getRandomNumber(0, 11));
}

// The banner's two sounds are effects of their own: heard in sound modes 1 and 2, silent in 3.
// `name` becomes the end of the test's name, so it may hold only letters, digits and underscores.
struct SoundCase {
    const char* name;
    int soundMode;
    bool heard;
};

class RaceLevelStart : public RaceTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(RaceLevelStart, TheBannerSlidesInAndOutAndTouchComesOn) {
    // The mode must be stored before the race opens, so that the game finds it from the beginning.
    watched().writeInt("soundMode", GetParam().soundMode);
    RaceProbe& game = start();
    Node& banner = *game._levelBanner;
    const float y = 0.6f * H - 125;
    // At 60 ticks a second the 0.3 s before the banner moves are 18 ticks. Stopping at 17 shows
    // that it has not started early.
    ticks(17);
    EXPECT_EQ(banner.position(), Vec2(W, y));
    ticks(1);  // 0.3 s
    // played() hands over the sounds since the last call and forgets them, so each check sees only
    // its own stretch of the banner's course.
    EXPECT_EQ(played(), GetParam().heard ? std::vector<std::string>{"start_in.wav"} : std::vector<std::string>{});
    // Another 0.3 s for the slide in: the banner rests from tick 36.
    ticks(18);
    EXPECT_EQ(banner.position(), Vec2(0, y)) << "at rest, centred on the window";
    EXPECT_EQ(game._bannerLevel->text(), "1");
    EXPECT_EQ(game._bannerLevel->position(), Vec2(W / 2 + 120, 170));
    EXPECT_EQ(game._bannerTarget->text(), "30");
    EXPECT_EQ(game._bannerCarried->text(), "0.00");
    EXPECT_EQ(game._bannerCarried->color(), (Color3B{76, 232, 0}));
    // Ticks 18 + 18 + 53 + 1 = 90, which is 72 ticks or 1.2 s after the slide in began. The split
    // before the last tick pins the sound to that very frame.
    ticks(53);
    EXPECT_TRUE(played().empty());
    ticks(1);  // 1.2 s after it came
    EXPECT_EQ(played(), GetParam().heard ? std::vector<std::string>{"start_out.wav"} : std::vector<std::string>{});
    EXPECT_FALSE(game.isTouchEnabled());
    // The slide out takes 0.2 s, so touch comes on at tick 102. Only then does the status bar
    // show.
    ticks(12);
    EXPECT_TRUE(game.isTouchEnabled());
    EXPECT_EQ(banner.position(), Vec2(W, y)) << "back where it waits";
    for (Node* n : statusBar(game)) EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(game._timeLabel->text(), "10.000");
    EXPECT_EQ(game._timeLabel->position(), Vec2(W - 110, H - 40));
    EXPECT_EQ(game._countLabel->text(), "0");
    EXPECT_EQ(game._levelLabel->text(), "1");
}

INSTANTIATE_TEST_SUITE_P(SoundModes, RaceLevelStart,
                         ::testing::Values(SoundCase{"piano", 1, true}, SoundCase{"click", 2, true},
                                           SoundCase{"off", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceTest, LevelOneWaitsAtTenSecondsUntilItsFirstTap) {
    RaceProbe& game = start();
    untilTouchOn(game);
    // At 0.015 a tick, 1000 ticks would use up 15 seconds, so a clock that ran before the first
    // tap would have ended the level here.
    ticks(1000);
    EXPECT_EQ(game._timeLabel->text(), "10.000");
    EXPECT_TRUE(game.isTouchEnabled());
    EXPECT_TRUE(panels().empty());

    tapCurrent(game);
    EXPECT_EQ(game._countLabel->text(), "1");
    EXPECT_EQ(game.childByTag(22), nullptr);
    EXPECT_FALSE(game._helpPanel->isVisible());
    ticks(60);
    // 60 ticks take 0.9 off the ten seconds.
    EXPECT_EQ(game._timeLabel->text(), "9.100") << "0.015 a frame";
    const Label& time = *game._timeLabel;
    // The mark's place depends on the width of the time's text, so it has to follow as the digits
    // change.
    EXPECT_EQ(game._secondMarkLabel->position(), Vec2(time.x() + time.contentSize().width / 2 + 10, time.y()));
}

TEST_F(RaceTest, TheFinishPanelComesTwoTapsShortOfTheTargetAndNoTileComesBackAfterIt) {
    RaceProbe& game = start();
    untilTouchOn(game);
    for (int n = 1; n <= 30; ++n) {
        SCOPED_TRACE(n);
        tapCurrent(game);
        ASSERT_LE(game._board->tiles().size(), 8u) << "six dark tiles, the start row, the finish panel";
        const auto finish = finishPanels(game);
        if (n < 28) {
            EXPECT_TRUE(finish.empty());
            // Six live tiles become five, then four. From then on each tap ends one tile and one
            // comes back in at the top, so the count stays at four up to tap 27.
            EXPECT_EQ(liveTiles(game), n == 1 ? 5 : 4);
        } else {
            // Brought in just above the window, it slides one row a tap to the current row.
            ASSERT_EQ(finish.size(), 1u);
            // For taps 28, 29 and 30 this gives rows 3, 2 and 1; the live count falls in step
            // because nothing is refilled.
            EXPECT_EQ(game._board->rowOnScreen(*finish.front()), 31 - n);
            EXPECT_EQ(liveTiles(game), 31 - n);
        }
        // No ticks after the last tap: the next board is laid six ticks later and would hide the
        // state checked below.
        if (n < 30) ticks(10);
    }
    EXPECT_FALSE(game.isTouchEnabled());
    for (Node* n : statusBar(game)) EXPECT_FALSE(n->isVisible());
    const auto sounds = played();
    EXPECT_EQ(sounds.back(), "cheer.mp3");

    ticks(6);  // 0.1 s: the next level's board
    EXPECT_EQ(game._board->tiles().size(), 7u);
    EXPECT_EQ(liveTiles(game), 6);
    EXPECT_NE(game.childByTag(22), nullptr);
}

TEST_F(RaceTest, FinishingLevelOneWithThreeAndAHalfSecondsLeftStartsLevelTwoAtThirteenAndAHalf) {
    RaceProbe& game = start();
    // One tap short of the target of 30, so that the clock can be set just before the tap that
    // finishes the level.
    playLevel(game, 29);
    // 3.5 and 13.5 are exact in binary, so the floats below can be compared with EXPECT_EQ.
    game._run.setTimeLeft(3.5f);
    std::vector<std::string> lines;
    log::setEnabled(true);
    // The sink holds `lines` by reference, so it must be taken off again before this test returns.
    log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    tapCurrent(game);
    ticks(6 + 36);  // the next level's start, and its banner at rest
    log::setSink(nullptr);
    log::setEnabled(false);

    EXPECT_EQ(game._level, 2);
    EXPECT_EQ(game._levelTarget, 40);
    EXPECT_EQ(game._totalCount, 30);
    EXPECT_EQ(game._carriedTime, 3.5f);
    EXPECT_EQ(game.run().timeLeft(), 13.5f);
    EXPECT_EQ(game._bannerLevel->text(), "2");
    EXPECT_EQ(game._bannerTarget->text(), "40");
    EXPECT_EQ(game._bannerCarried->text(), "3.50");
    EXPECT_EQ(game._timeLabel->text(), "13.500");
    EXPECT_EQ(game._countLabel->text(), "0");
    EXPECT_EQ(game._levelLabel->text(), "2");
    EXPECT_EQ(game._noteCursor, 0) << "the level's song from its start";
    const std::vector<std::string> expected = {"!!!! _tilesArray数量 ： 0 !!!!!", "NUM: 30", "TOTAL: 30",
                                               "!!numMusic : " + std::to_string(game._songIndex) + " !!"};
    // Looks for each line anywhere in the log, so other lines and their order do not matter.
    for (const std::string& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;

    untilTouchOn(game);
    EXPECT_FALSE(game._isStarted);
    ticks(30);
    EXPECT_EQ(game._timeLabel->text(), "13.500") << "the clock waits for the level's first tap";
    tapCurrent(game);
    // One tick after the tap: 13.5 - 0.015 = 13.485.
    ticks(1);
    EXPECT_EQ(game._timeLabel->text(), "13.485");
}

TEST_F(RaceTest, AClockThatReachesZeroEndsTheLevelInThatFrame) {
    RaceProbe& game = start();
    playLevel(game, 1);
    // Less than one tick's 0.015, so the very next tick takes the clock past zero.
    game._run.setTimeLeft(0.01f);
    ticks(1);
    EXPECT_FALSE(game.isTouchEnabled());
    EXPECT_EQ(game._timeLabel, nullptr) << "no time below zero is shown";
    tapCurrent(game);
    EXPECT_EQ(game._levelCount, 1) << "no tap counts once the time is up";
}

// The wait before the red panel depends on how the run ended: 72 ticks are 1.2 s after a time-out,
// 96 are 1.6 s after a wrong tap.
struct EndCase {
    const char* name;
    bool timeOut;  // else a wrong tap
    int ticksToPanel;
};

class RaceEnd : public RaceTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RaceEnd, TheRedPanelCountsEveryLevelAndTheLevelReached) {
    RaceProbe& game = start();
    std::vector<std::size_t> screen;  // the layer's nodes as each level's touch comes on
    for (int target : {30, 40}) {
        untilTouchOn(game);
        // Counted after touch comes on and before the first tap, so that all three levels are
        // compared in the same state. A node left over from an earlier level would make a later
        // count larger.
        screen.push_back(game.children().size());
        playLevel(game, target);
    }
    untilTouchOn(game);
    screen.push_back(game.children().size());
    EXPECT_EQ(screen, std::vector<std::size_t>(3, screen.front())) << "a new level lays its board anew";
    playLevel(game, 12);
    // Empties the list of sounds, so that the check after the ending sees only the error sound.
    played();

    if (GetParam().timeOut) {
        // Playing ten ticks a tap uses little of each level's time, so by now the carried seconds
        // have added up: about 18 are left, some 1200 ticks. The cap of 3000 leaves room for that
        // and still ends the loop.
        for (int i = 0; i < 3000 && game.isTouchEnabled(); ++i) ticks(1);
        ASSERT_FALSE(game.isTouchEnabled());
        EXPECT_EQ(game._timeLabel, nullptr);
        EXPECT_EQ(game._secondMarkLabel, nullptr);
        EXPECT_EQ(game._countLabel, nullptr);
        // The level stays at the top on the bar's backdrop; a band of the same grey carries
        // the time-out.
        EXPECT_TRUE(game._levelText->isVisible());
        EXPECT_EQ(game._levelLabel->text(), "3");
        EXPECT_EQ(game._statusBg->position(), Vec2(0, H - 80));
        for (Node* n : {static_cast<Node*>(game._levelText), static_cast<Node*>(game._levelLabel)}) {
            const Rect box = n->boundingBox(), bar = game._statusBg->boundingBox();
            EXPECT_TRUE(bar.minY() <= box.minY() && box.maxY() <= bar.maxY() + 1) << n->text();
        }
        // The probe has no member for the band, so it is found by the bar's colour and its own
        // size.
        std::vector<Node*> bands = GameFixture::find(&game, [&](Node* n) {
            return std::string(n->kind()) == "color" && n->color() == game._statusBg->color() &&
                   n->contentSize() == Size(W, 200);
        });
        ASSERT_EQ(bands.size(), 1u);
        // The band is 200 high and starts 100 below 0.6 H, which puts the text's centre line in
        // its middle.
        EXPECT_EQ(bands.front()->position(), Vec2(0, 0.6f * H - 100));
        EXPECT_EQ(bands.front()->opacity(), game._statusBg->opacity());
        auto* text = static_cast<Label*>(find(game, "label", "Time Out!!"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->fontSize(), 90);
        EXPECT_EQ(text->position(), Vec2(W / 2, 0.6f * H));
        EXPECT_EQ(text->color(), (Color3B{255, 0, 0}));
        const Image image = shot("race-time-out");
        // Left of "LEVEL": the grey, not the white of the cells under it.
        const Rect word = game._levelText->boundingBox();
        EXPECT_NE(pixelAt(image, static_cast<int>(word.minX()) - 4, static_cast<int>(word.midY())),
                  (Color4B{255, 255, 255, 255}));
    } else {
        tapWrong(game);
        EXPECT_TRUE(game._errorTile->isVisible());
        for (Node* n : statusBar(game)) EXPECT_EQ(n, nullptr);
        EXPECT_EQ(find(game, "label", "LEVEL"), nullptr);
    }
    EXPECT_EQ(played(), std::vector<std::string>{"error_piano.m4a"});
    // Checking one tick before and then on the tick itself pins the panel to an exact frame,
    // neither early nor late.
    ticks(GetParam().ticksToPanel - 1);
    EXPECT_TRUE(panels().empty());
    ticks(1);
    Node& panel = onlyPanel();
    ticks(30);

    EXPECT_EQ(panel.color(), kRed);
    Node* total = number(panel, 1.3f);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text(), "82") << "30 + 40 + 12";
    EXPECT_EQ(total->color(), colors::white);
    EXPECT_EQ(total->position(), Vec2(W / 2, H / 2 + 150));
    auto* level = static_cast<Label*>(find(panel, "label", "Level:"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->fontSize(), 34);
    EXPECT_EQ(level->position(), Vec2(W / 2 + 64 + 80, H / 2 + 150 - 30));
    Node* reached = find(panel, "label", "3");
    ASSERT_NE(reached, nullptr);
    EXPECT_EQ(reached->position(), level->position() + Vec2(68, 0));
    auto* title = static_cast<Label*>(find(panel, "label", "Race Mode"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize(), 70);
    // Read from the store under the watched one, so the values are known to have got through to
    // it.
    EXPECT_EQ(store->readInt("bestNumMode6", 0), 82);
    EXPECT_EQ(store->readInt("bestLevelMode6", 0), 3);
    EXPECT_NE(findImage(layer(), "newBest.png"), nullptr);
    shot(std::string("race-panel-") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Ends, RaceEnd,
                         ::testing::Values(EndCase{"timeOut", true, 72}, EndCase{"wrongTap", false, 96}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RecordCase {
    const char* name;
    int storedBest, storedLevel;  // -1: nothing stored
    bool isRecord;
    int bestAfter, levelAfter;
};

class RaceRecord : public RaceTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RaceRecord, ACountAboveTheBestIsStoredWithTheLevelItReached) {
    const RecordCase& c = GetParam();
    if (c.storedBest >= 0) watched().writeInt("bestNumMode6", c.storedBest);
    if (c.storedLevel >= 0) watched().writeInt("bestLevelMode6", c.storedLevel);
    // Forgets the keys this test wrote itself, so that only the game's own writes are seen below.
    watched().written.clear();
    RaceProbe& game = start();
    // Twelve taps stay under the first target of 30, so the run ends in level 1 with a count of
    // 12.
    playLevel(game, 12);
    tapWrong(game);
    Node& panel = onlyPanel();

    EXPECT_EQ(watched().written.count("bestNumMode6"), c.isRecord ? 1u : 0u);
    EXPECT_EQ(watched().written.count("bestLevelMode6"), c.isRecord ? 1u : 0u);
    // The fallback of -1 cannot be mistaken for a stored count or level.
    EXPECT_EQ(store->readInt("bestNumMode6", -1), c.bestAfter);
    EXPECT_EQ(store->readInt("bestLevelMode6", -1), c.levelAfter);
    Node* best = number(panel, 0.45f);
    ASSERT_NE(best, nullptr);
    // The panel holds the best from before this run, 0 if there was none, and hides it when the
    // run set a record. In the tie it stays visible and reads 12.
    EXPECT_EQ(best->text(), std::to_string(std::max(c.storedBest, 0)));
    EXPECT_EQ(best->isVisible(), !c.isRecord);
    EXPECT_EQ(find(panel, "label", "best:")->isVisible(), !c.isRecord);
    ticks(30);
    EXPECT_EQ(findImage(layer(), "newBest.png") != nullptr, c.isRecord);
}

INSTANTIATE_TEST_SUITE_P(Best, RaceRecord,
                         ::testing::Values(RecordCase{"firstRun", -1, -1, true, 12, 1},
                                           RecordCase{"tie", 12, 4, false, 12, 4},
                                           // The level of the new record, though an earlier run got further.
                                           RecordCase{"beatenBelowTheStoredLevel", 5, 9, true, 12, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The banner's numbers against the words the picture writes around them: the carried time
// ends before its unit ("s", "秒"), which the picture keeps inside its frame.
struct BannerCase {
    const char* language;
    float unitLeft;  // in banner units, as the picture draws it
};
// GoogleTest finds this by argument lookup, so it must stay in the same namespace as BannerCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.language; }

class RaceBanner : public RaceTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(RaceBanner, TheCarriedTimeEndsBeforeItsUnit) {
    // Set before the race opens, since the banner's picture and texts depend on the language.
    system::setLanguageOverride(std::string(GetParam().language));
    RaceProbe& game = start();
    // Writes the texts straight into the label instead of playing for them, up to two full digits
    // before the point.
    for (const char* carried : {"0.00", "9.99", "19.99", "99.99"}) {
        game._bannerCarried->setString(carried);
        const Rect box = game._bannerCarried->boundingBox();
        EXPECT_LT(box.maxX(), GetParam().unitLeft) << carried;
        // The left end is bounded as well: at least 100 units must stay free after the target for
        // the words drawn between the two numbers.
        EXPECT_GT(box.minX(), game._bannerTarget->boundingBox().maxX() + 100) << carried;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, RaceBanner, ::testing::Values(BannerCase{"en", 604}, BannerCase{"zh", 577}),
                         [](const auto& info) { return std::string(info.param.language); });

TEST_F(RaceTest, ChineseTextsThroughout) {
    system::setLanguageOverride("zh");
    RaceProbe& game = start();
    EXPECT_EQ(game.childByTag(22)->text(), "开始!");
    EXPECT_EQ(game._levelText->text(), "关卡");
    // Compares edges rather than fixed positions, because the width of the words changes with the
    // language.
    EXPECT_LT(game._levelText->boundingBox().maxX(), game._levelLabel->boundingBox().minX());
    EXPECT_NE(findImage(*game._levelBanner, "levelStartCN.png"), nullptr);
    EXPECT_EQ(game._bannerLevel->position(), Vec2(W / 2, 170));
    for (const char* line : {"每局限时10秒,完成一定数量的黑块儿.", "若提前完成,则剩余时间会累计到下一局."}) {
        auto* label = static_cast<Label*>(find(*game._helpPanel, "label", line));
        ASSERT_NE(label, nullptr) << line;
        EXPECT_EQ(label->fontSize(), 35);
    }
    EXPECT_NE(find(*game._helpPanel, "label", "不要踩到白块儿噢!"), nullptr);
    // Four ticks after the banner has come to rest, so the picture shows it standing still.
    ticks(40);
    shot("race-zh-banner");

    playLevel(game, 1);
    game._run.setTimeLeft(0.01f);
    ticks(1);
    EXPECT_NE(find(game, "label", "时间到!!"), nullptr);
    shot("race-zh-time-out");
    Node& panel = onlyPanel();
    ticks(30);
    expectChinesePanel(panel, "竞技模式");
    Node* level = find(panel, "label", "关卡:");
    ASSERT_NE(level, nullptr);
    Node* reached = find(panel, "label", "1");
    ASSERT_NE(reached, nullptr);
    EXPECT_LT(level->boundingBox().maxX(), reached->boundingBox().minX());
    EXPECT_GT(level->boundingBox().minX(), number(panel, 1.3f)->boundingBox().maxX());
    EXPECT_LE(reached->boundingBox().maxX(), panel.contentSize().width);
    shot("race-zh-panel");
}

TEST_F(RaceTest, TheRaceCellOpensARaceSlidingInFromTheRight) {
    const Launcher launcher = Launcher::standard();
    const Launch& race = launcher.of(ModeCell::Race);
    EXPECT_EQ(race.transition.kind, Transition::Kind::MoveInFromRight);
    EXPECT_EQ(race.transition.seconds, 0.3f);
    ASSERT_TRUE(race.scene);
    // The launcher holds a function that makes the scene; nothing is built until it is called
    // here.
    open(race.scene());
    // The pointer cast gives null for the layer of any other mode, so this shows that the cell
    // leads to Race.
    EXPECT_NE(dynamic_cast<Race*>(&layer()), nullptr);
}

TEST_F(RaceTest, TheAgainButtonStartsAFreshRaceWithoutTheHelp) {
    RaceProbe& game = start();
    playLevel(game, 3);
    tapWrong(game);
    onlyPanel();
    ticks(30);
    // The place of the again button on the panel, in design coordinates.
    tap(320, 428);
    // Long enough for the new scene to be running, yet well short of the 102 ticks after which
    // touch would come on.
    ticks(20);
    auto& fresh = dynamic_cast<Race&>(layer());
    EXPECT_NE(&fresh, &game);
    EXPECT_FALSE(fresh.isTouchEnabled()) << "the banner first";
    EXPECT_NE(find(fresh, "label", "Go!"), nullptr);
    Node* help = nullptr;
    for (const auto& child : fresh.children())
        if (child->zOrder() == 800) help = child.get();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isVisible());
}

}  // namespace
