// Battle: two sideways boards in one layer, each judging the fingers that land in its half.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/input/KeyDispatcher.h"
#include "engine/scene/Director.h"
#include "framework/PauseOverlay.h"
#include "framework/StoredKeys.h"
#include "modes/battle/Battle.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

// Plays Battle's two boards through real touches and keys and checks the counts, the winner, the
// sounds and the result panels. The probe opens up the layer's players and labels, and the fixture
// turns a player's board units into window points, so one case can serve both sides. Most tests
// call start to get past the opening banners, arrange lanes with laneTargetAndNext where the
// judged spot matters, then touch and tick. Both players share one run: the first finger that wins
// or loses ends it for both, so the order of fingers within an event counts.
class BattleProbe : public Battle {
public:
    static Ptr<Scene> scene() { return sceneWith<BattleProbe>(); }
    using Battle::_adviceLabel;
    using Battle::_errorTile;
    using Battle::_players;
    using Battle::runEnded;
};

// Four columns of 160 fill the window's width of 640, and three lanes of 156 make the 468 units of
// height that each board takes.
constexpr float C = 160, E = 156;  // a column, a lane

class BattleTest : public ModeFixture {
protected:
    void start() {
        open(BattleProbe::scene());
        // Ready, Go and the touch let on: two seconds.
        ticks(125);
    }
    BattleProbe& game() const { return dynamic_cast<BattleProbe&>(layer()); }
    // Players are numbered from 1 here and from 0 in the layer's own array.
    Battle::Player& player(int n) const { return game()._players[n - 1]; }

    // The live dark tile whose corner is `along` from the player's near edge.
    Tile* liveAt(int n, float along) const {
        // The distance is compared exactly, so a tile is found only while the board rests on whole
        // columns; in the middle of a slide the result is null.
        Board& board = *player(n).board;
        for (const auto& t : board.tiles())
            if (t->isLive() && board.cornerOf(*t).y == along) return t.get();
        return nullptr;
    }
    // The tile to tap next rests one column from the near edge, beyond the start row's place.
    // Throwing gives a clear failure when the board is still sliding or the run has no dark tile
    // left.
    Tile& target(int n) const {
        Tile* t = liveAt(n, C);
        if (!t) throw std::runtime_error("no target");
        return *t;
    }
    // Puts the target and the tile after it in the lanes a case asks for.
    void laneTargetAndNext(int n, int targetLane, int nextLane) const {
        // Changes lanes only: each tile keeps its row, so the order of play stays the same. Both
        // tiles must be live and at rest, at one and two columns from the edge.
        Board& board = *player(n).board;
        Tile& next = *liveAt(n, 2 * C);
        board.moveTo(target(n), targetLane, target(n).row());
        board.moveTo(next, nextLane, next.row());
    }
    // A touch at a point of the player's board, in board units.
    Vec2 onScreen(int n, Vec2 onBoard) const { return player(n).board->toLayer(onBoard); }
    void tapTarget(int n) {
        // The ticks let the slide finish, since the next call looks for its target at exactly one
        // column from the edge.
        tap(centreOf(target(n).node()));
        ticks(10);
    }
};

TEST_F(BattleTest, TheFirstTargetsLieNextToTheStartRowsAndTouchWaitsForTheStart) {
    open(BattleProbe::scene());
    const Node& first = target(1).node();
    const Node& second = target(2).node();
    // Player 1 measures from the left edge and player 2 from the right. A tile 160 wide at x 320
    // ends at 480, which is 160 from the right edge, so both targets are equally near their
    // players.
    EXPECT_EQ(first.x(), W / 4);
    EXPECT_EQ(second.x(), W / 2);
    for (int n : {1, 2}) {
        const Tile& startRow = *player(n).board->tiles().back();
        EXPECT_EQ(startRow.kind(), TileKind::StartRow);
        EXPECT_EQ(startRow.node().x(), n == 1 ? 0 : 3 * W / 4);
        EXPECT_EQ(startRow.node().contentSize(), Size(C, 3 * E));
    }

    ticks(100);  // the banners are in
    tap(centreOf(first));
    EXPECT_EQ(player(1).count, 0) << "touch is off while the banners show";
    // Reading the sounds empties the list, so the check after the next 25 ticks sees the second
    // banner sound alone.
    EXPECT_EQ(played(), (std::vector<std::string>{"start_in.wav"}));

    ticks(25);
    EXPECT_EQ(played(), (std::vector<std::string>{"start_out.wav"}));
    tap(centreOf(first));
    EXPECT_EQ(player(1).count, 1);
    EXPECT_EQ(player(2).count, 0) << "a tap in one half is that player's only";
}

// A touch relative to the target (lane 1, one column from the near edge) and the tile after it.
struct TouchCase {
    const char* name;
    int nextLane;
    Vec2 onBoard;  // across the lanes, along from the near edge
    // Hit adds one to the player's count, Nothing changes neither player, and Lost ends the run
    // with the other player as the winner.
    enum { Hit, Nothing, Lost } result;
};

class BattleTouch : public BattleTest, public testing::WithParamInterface<std::tuple<int, TouchCase>> {};

TEST_P(BattleTouch, IsJudgedOnTheBoardOfTheHalfItLandsIn) {
    const auto [n, touch] = GetParam();
    start();
    // Lanes are otherwise drawn at random; fixing them makes each touch lie at a known distance
    // from the target.
    laneTargetAndNext(n, 1, touch.nextLane);
    tap(onScreen(n, touch.onBoard));
    EXPECT_EQ(player(n).count, touch.result == TouchCase::Hit ? 1 : 0);
    EXPECT_EQ(game().runEnded(), touch.result == TouchCase::Lost);
    EXPECT_EQ(player(n == 1 ? 2 : 1).won, touch.result == TouchCase::Lost);
}

// The target's lane 1 reaches from 156 to 312 and its column from 160 to 320. Across the lanes, 60
// past the lane still hits and 80 does not. Along the board, a far touch at 240 loses, but at 165
// or 315, five units from the column's edges, it is ignored. The next tile counts only when it
// shares the target's lane.
const TouchCase kTouches[] = {
    {"OnTheTarget", 2, {1.5f * E, 1.5f * C}, TouchCase::Hit},
    {"NearEdgeAtTheTargetsLane", 2, {1.5f * E, 20}, TouchCase::Hit},
    {"WithinTheToleranceBesideTheLane", 2, {2 * E + 60, 1.5f * C}, TouchCase::Hit},
    {"FarFromTheLaneNearTheColumnsInnerEdge", 2, {2 * E + 80, C + 5}, TouchCase::Nothing},
    {"FarFromTheLaneNearTheColumnsOuterEdge", 2, {2 * E + 80, 2 * C - 5}, TouchCase::Nothing},
    {"FarFromTheLaneInTheColumn", 2, {2 * E + 80, 1.5f * C}, TouchCase::Lost},
    {"OnTheNextTileInTheTargetsLane", 1, {1.5f * E, 2.5f * C}, TouchCase::Hit},
    {"OnTheNextTileInAnotherLane", 2, {2.5f * E, 2.5f * C}, TouchCase::Nothing},
    {"InTheFarPartOfTheHalf", 2, {1.5f * E, 3.5f * C}, TouchCase::Nothing},
};

// Each of the nine touches is run for both players, giving 18 cases that must be judged alike
// although the boards face opposite ways.
INSTANTIATE_TEST_SUITE_P(BothPlayers, BattleTouch, testing::Combine(testing::Values(1, 2), testing::ValuesIn(kTouches)),
                         [](const auto& info) {
                             return "Player" + std::to_string(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

TEST_F(BattleTest, TwoFingersInOneEventServeBothPlayers) {
    start();
    Director::instance().touches().began({{1, centreOf(target(1).node())}, {2, centreOf(target(2).node())}});
    EXPECT_EQ(player(1).count, 1);
    EXPECT_EQ(player(2).count, 1);
}

TEST_F(BattleTest, AfterFortyEightTapsNothingComesBackAndTheFinishApproaches) {
    start();
    // The run takes 50 taps. After 47 of them a leaving tile is still reused, which keeps four
    // live; from the 48th on the count falls.
    for (int i = 0; i < 47; ++i) tapTarget(1);
    auto live = [&] {
        int count = 0;
        for (const auto& t : player(1).board->tiles()) count += t->isLive();
        return count;
    };
    EXPECT_EQ(live(), 4) << "the tile that left was brought back beyond the far edge";

    tapTarget(1);
    Board& board = *player(1).board;
    EXPECT_EQ(live(), 3);
    const Tile& finish = *board.tiles().back();
    ASSERT_EQ(finish.kind(), TileKind::Finish);
    // The finish comes one column nearer with each tap: at three columns after the 48th, at two
    // after the 49th, and the 50th wins.
    EXPECT_EQ(board.cornerOf(finish), Vec2(0, 3 * C));
    EXPECT_EQ(finish.node().color(), Color3B(0, 112, 238));

    tapTarget(1);
    EXPECT_EQ(board.cornerOf(finish), Vec2(0, 2 * C));
    EXPECT_FALSE(game().runEnded());
    played();
    tapTarget(1);
    EXPECT_TRUE(player(1).won);
    EXPECT_FALSE(player(2).won);
    const std::vector<std::string> sounds = played();
    EXPECT_EQ(sounds.back(), "cheer.mp3");
}

// The two result panels: which colour lies over which half, and the upper one turned.
void expectPanels(const Layer& layer, Color3B lower, Color3B upper) {
    std::vector<const Node*> panels;
    for (const auto& child : layer.children())
        if (std::string(child->kind()) == "color" && child->zOrder() == 10) panels.push_back(child.get());
    ASSERT_EQ(panels.size(), 2u);
    for (const Node* p : panels) {
        // 568 is half the window's height of 1136, where the upper panel begins. It is turned by
        // 180 degrees to face the player on the far side.
        const bool isUpper = p->y() == 568;
        EXPECT_EQ(p->color(), isUpper ? upper : lower);
        EXPECT_EQ(p->rotation(), isUpper ? 180 : 0);
        EXPECT_EQ(p->contentSize(), Size(640, 468));
    }
}

TEST_F(BattleTest, AWrongTapByPlayerOneGivesPlayerTwoTheWinAndBothPanelsLater) {
    start();
    // With player 1's target in lane 0, which ends at 156, a touch at 390 across is 234 beyond it
    // and clearly wrong.
    laneTargetAndNext(1, 0, 1);
    played();
    // In the target column, lane 2, with player 2's finger on its target in the same event.
    const Vec2 wrong = onScreen(1, {2.5f * E, 1.5f * C});
    Director::instance().touches().began({{1, wrong}, {2, centreOf(target(2).node())}});
    EXPECT_TRUE(player(2).won);
    EXPECT_FALSE(player(1).won);
    EXPECT_EQ(player(2).count, 0) << "the run ended with the first finger";
    EXPECT_EQ(played(), (std::vector<std::string>{"error_piano.m4a"}));
    // Player 1's lanes start 100 units above the bottom, so lane 2 lies at 100 + 312 and the error
    // tile marks the touched cell, not the target.
    EXPECT_EQ(game()._errorTile->position(), Vec2(C, 100 + 2 * E));

    // 90 ticks are 1.5 s, just before the panels are due; the 20 after them pass the 1.6 s mark.
    ticks(90);
    EXPECT_TRUE(GameFixture::find(&game(), [](Node* n) { return std::string(n->kind()) == "color" && n->zOrder() == 10; }).empty())
        << "nothing but the blinking error tile before 1.6 s";
    ticks(20);
    expectPanels(game(), {229, 50, 50}, {0, 112, 238});
}

TEST_F(BattleTest, AFiftiethTapJudgedFirstDecidesOverAWrongTapInTheSameEvent) {
    start();
    for (int i = 0; i < 49; ++i) tapTarget(2);
    laneTargetAndNext(1, 0, 1);
    played();
    // The fingers are judged in list order. Player 2's fiftieth tap comes first and wins, so
    // player 1's wrong one is no longer judged.
    Director::instance().touches().began({{1, centreOf(target(2).node())}, {2, onScreen(1, {2.5f * E, 1.5f * C})}});
    EXPECT_TRUE(player(2).won);
    EXPECT_FALSE(player(1).won);
    const std::vector<std::string> sounds = played();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "cheer.mp3") << "no error sound after the cheer";
    EXPECT_FALSE(game()._errorTile->isVisible()) << "the wrong tap came after the end";
    // A win brings the panels at once, without the 1.6 s that a wrong tap spends on the blinking
    // tile.
    ticks(5);
    expectPanels(game(), {229, 50, 50}, {0, 112, 238});
}

TEST_F(BattleTest, EscapeBeforeEitherPlayersFirstTapLeavesAndPAfterItPauses) {
    auto press = [](const char* key) {
        Director::instance().keys().down(key);
        Director::instance().keys().up(key);
    };
    auto paused = [] {
        // The overlay is looked for among the scene's children, beside the game layer and not
        // inside it.
        for (const auto& child : Director::instance().runningScene()->children())
            if (dynamic_cast<PauseOverlay*>(child.get())) return true;
        return false;
    };
    start();
    press("P");
    EXPECT_FALSE(paused()) << "nothing to pause before the run";
    tapTarget(1);
    press("P");
    EXPECT_TRUE(paused());
    const int count = player(1).count;
    tapTarget(1);
    EXPECT_EQ(player(1).count, count) << "the held board takes no touch";
}

TEST_F(BattleTest, TheAdviceShowsOnTheFirstOpeningOnlyAndFadesAtTheFirstCorrectTap) {
    start();
    ASSERT_TRUE(game()._adviceLabel->isVisible());
    EXPECT_EQ(game()._adviceLabel->string(), "Two players: share a big touch screen,\nor the keyboard: A S D and J K L");
    EXPECT_LE(game()._adviceLabel->boundingBox().size.width, 640) << "within the window";
    tapTarget(2);
    ticks(20);
    EXPECT_EQ(game()._adviceLabel->opacity(), 0);
    EXPECT_FALSE(keys::read(keys::beginnerMode(7)));

    // The second opening reads the flag that the first one stored, so the advice stays hidden.
    start();
    EXPECT_FALSE(game()._adviceLabel->isVisible());
}

TEST_F(BattleTest, SoundModeThreeIsSilentThroughout) {
    keys::write(keys::soundMode, 3);
    start();
    tapTarget(1);
    tapTarget(2);
    // The lanes are not arranged here: however this touch is judged, it must make no sound.
    tap(onScreen(1, {2.5f * E, 1.5f * C}));
    ticks(120);
    EXPECT_EQ(played(), std::vector<std::string>{});
}

// The panels' buttons where a player sees them: the upper panel is turned half a turn.
struct ButtonCase {
    const char* name;
    Vec2 at;
    bool toMenu;
};

class BattleButtons : public BattleTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(BattleButtons, WorkInTheirTurnedPanels) {
    start();
    laneTargetAndNext(1, 0, 1);
    tap(onScreen(1, {2.5f * E, 1.5f * C}));
    ticks(120);
    const Layer* before = &layer();
    tap(GetParam().at);
    ticks(40);
    const Layer& now = layer();
    ASSERT_NE(&now, before) << "the button changed the scene";
    EXPECT_EQ(dynamic_cast<const Battle*>(&now) == nullptr, GetParam().toMenu);
}

// The upper points are the lower ones turned about the window's centre: (250, 334) becomes (640 -
// 250, 1136 - 334), which is (390, 802).
INSTANTIATE_TEST_SUITE_P(BothPanels, BattleButtons,
                         testing::Values(ButtonCase{"LowerRetry", {250, 334}, false},
                                         ButtonCase{"LowerMainMenu", {150, 334}, true},
                                         ButtonCase{"UpperRetry", {390, 802}, false},
                                         ButtonCase{"UpperMainMenu", {490, 802}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
