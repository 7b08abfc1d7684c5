// The run as every mode layer has it, on a layer without a board (the shape of the runner
// and the flappy ball): the first input starts the per-frame step, and each way of ending
// leads to its one panel after its delay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ModeLayer.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

constexpr Color4B kWinColour{135, 40, 175, 255};
constexpr Color3B kRed{229, 50, 50};

// A screen that counts its taps and its frames, and ends when told to.
class Dodger : public ModeLayer {
public:
    static Ptr<Scene> scene() { return sceneWith<Dodger>(); }
    Dodger()
        : ModeLayer({.number = 95,
                     .title = {"Dodger", "躲"},
                     .record = RecordKey::count(keys::bestNumMode(95)),
                     .winColour = kWinColour}) {}

    using ModeLayer::endRun;
    int frames = 0;
    std::vector<int> points;

protected:
    void Wbody() override {
        openBuild({});
        addScoreBackdrop();
        addHelpForFirstVisit(laneKeysHint());
        setTouchEnabled(true);
    }
    Ptr<Scene> freshScene() const override { return scene(); }
    void pressed(Vec2, int id) override {
        points.push_back(id);
        _run.scoreOne();
        beginRun();
    }
    void onFrame() override { ++frames; }
};

// A screen with a timer of its run's, every five frames from the first input.
class Paced : public Dodger {
public:
    static Ptr<Scene> scene() { return sceneWith<Paced>(); }
    using ModeLayer::stopRunTimers;
    int pulses = 0;

protected:
    void pressed(Vec2 at, int id) override {
        if (!_isStarted) pulse_.start([this] { ++pulses; }, 5 / 60.0f);
        Dodger::pressed(at, id);
    }

private:
    RunTimer& pulse_ = runTimer("pulse");
};

// A screen whose help goes by how often it was opened: it never reads its first-visit flag.
class Counted : public Dodger {
public:
    static Ptr<Scene> scene() { return sceneWith<Counted>(); }

protected:
    void Wbody() override {
        openBuild({});
        setTouchEnabled(true);
    }
};

struct EndCase {
    const char* name;
    Outcome why;
    int ticksToPanel;  // 1.6 s is 96 ticks, 1.2 s 72
    bool lost;
};

class RunEnd : public ModeFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RunEnd, EndsOnceAndShowsItsPanelAfterItsDelay) {
    open(Dodger::scene());
    auto& game = dynamic_cast<Dodger&>(layer());
    tap(100, 100);
    ticks(5);
    ASSERT_EQ(game.frames, 5) << "the step runs from the first input on";

    ASSERT_TRUE(game.endRun(GetParam().why));
    EXPECT_FALSE(game.endRun(Outcome::Crash)) << "a run ends once";
    EXPECT_FALSE(game.isTouchEnabled());
    if (GetParam().ticksToPanel > 0) {
        ticks(GetParam().ticksToPanel - 2);
        EXPECT_TRUE(panels().empty());
    }
    ticks(4);
    EXPECT_EQ(game.frames, 5) << "and stops with the end";
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_EQ(panels().front()->color(), GetParam().lost ? kRed : kWinColour.rgb());
    ticks(60);
    EXPECT_EQ(watched().written.count("bestNumMode95"), 1u) << "one tap beats no record";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RunEnd,
                         ::testing::Values(EndCase{"goal", Outcome::Goal, 0, false},
                                           EndCase{"wrongTap", Outcome::WrongTap, 96, true},
                                           EndCase{"missedTile", Outcome::MissedTile, 72, false},
                                           EndCase{"timeOut", Outcome::TimeOut, 72, false},
                                           EndCase{"crash", Outcome::Crash, 96, true},
                                           EndCase{"livesGone", Outcome::LivesGone, 96, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class RunTimers : public ModeFixture {};

TEST_F(RunTimers, StopBetweenTwoLevelsWithTheStepWhileTheRunGoesOn) {
    open(Paced::scene());
    auto& game = dynamic_cast<Paced&>(layer());
    tap(100, 100);
    ticks(10);
    EXPECT_EQ(game.pulses, 2);
    EXPECT_EQ(game.frames, 10);

    game.stopRunTimers();
    ticks(10);
    EXPECT_EQ(game.pulses, 2) << "stopped between levels";
    EXPECT_EQ(game.frames, 10) << "with the step";
    EXPECT_TRUE(game.isTouchEnabled()) << "and the run goes on";
}

TEST_F(RunTimers, StopWithTheEnd) {
    open(Paced::scene());
    auto& game = dynamic_cast<Paced&>(layer());
    tap(100, 100);
    ticks(5);
    ASSERT_EQ(game.pulses, 1);
    ASSERT_TRUE(game.endRun(Outcome::Crash));
    ticks(20);
    EXPECT_EQ(game.pulses, 1);
    EXPECT_FALSE(game.isScheduled("pulse"));
}

// A mode's ending overrides the outcome's panel or delay, and nothing else.
struct EndingCase {
    const char* name;
    Ending ending;
    Outcome why;
    bool panelFollows, lost;
    float delay;
};

class RunEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(RunEnding, SaysWhichPanelFollowsAndWhen) {
    ::Run run(GetParam().ending);
    EXPECT_FALSE(run.ended());
    ASSERT_TRUE(run.end(GetParam().why));
    EXPECT_FALSE(run.end(Outcome::Goal)) << "a run ends once";
    EXPECT_EQ(run.outcome(), GetParam().why);
    EXPECT_EQ(run.panelFollows(), GetParam().panelFollows);
    EXPECT_EQ(run.endsInGameOver(), GetParam().lost);
    EXPECT_FLOAT_EQ(run.panelDelay(), GetParam().delay);
}

using P = Ending::Panel;
INSTANTIATE_TEST_SUITE_P(
    Endings, RunEnding,
    ::testing::Values(EndingCase{"byOutcomeWrongTap", {}, Outcome::WrongTap, true, true, 1.6f},
                      EndingCase{"alwaysLosingAtATimeOut", {.panel = P::Losing}, Outcome::TimeOut, true, true, 1.2f},
                      EndingCase{"alwaysWinningAfterACrash", {.panel = P::Winning, .delay = 1.3f}, Outcome::Crash,
                                 true, false, 1.3f},
                      EndingCase{"modeShowsItsOwn", {.panel = P::ModeShowsIt}, Outcome::Crash, false, true, 1.6f}),
    [](const auto& info) { return std::string(info.param.name); });

// Another copy of the game on the same store finishes a run while this one is played: the
// better of the two results is kept, and the panel measures this run against the stored best.
struct OtherCopyCase {
    const char* name;
    int othersResult;  // this run scores 3
    bool newRecord;
    int stored;
};
void PrintTo(const OtherCopyCase& c, std::ostream* os) { *os << c.name; }

class ARecordOfAnotherCopy : public ModeFixture, public ::testing::WithParamInterface<OtherCopyCase> {};

TEST_P(ARecordOfAnotherCopy, IsKeptWhenBetterAndShownAsTheBest) {
    const OtherCopyCase& c = GetParam();
    open(Dodger::scene());
    auto& game = dynamic_cast<Dodger&>(layer());
    for (int i = 0; i < 3; ++i) tap(100, 100);
    engine::SqliteStore::open(data / "settings.sqlite")
        ->writeIntIfBetter("bestNumMode95", c.othersResult, 0, engine::Better::Higher, {});
    game.endRun(Outcome::Goal);
    Node& panel = onlyPanel();
    ticks(60);

    EXPECT_EQ(!GameFixture::find(&layer(), [](Node* n) { return n->image() == "newBest.png"; }).empty(), c.newRecord);
    EXPECT_EQ(store->readInt("bestNumMode95", 0), c.stored);
    // The small number beside "best:" is the other copy's result, in view unless this run beat it.
    const auto best = GameFixture::find(&panel, [&](Node* n) { return n->text() == std::to_string(c.othersResult); });
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0]->isVisible(), !c.newRecord);
}

INSTANTIATE_TEST_SUITE_P(Run, ARecordOfAnotherCopy,
                         ::testing::Values(OtherCopyCase{"better", 5, false, 5}, OtherCopyCase{"worse", 2, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

class Run : public ModeFixture {};

// A run built on services handed in reads and keeps its record in their store, not the host's.
TEST_F(Run, KeepsItsRecordInTheStoreItIsHanded) {
    auto own = engine::SqliteStore::open(":memory:");
    own->writeInt("bestNumMode95", 2);
    open(ModeLayer::sceneWith<Dodger>({.store = own.get(), .audio = &Director::instance().audio()}));
    auto& game = dynamic_cast<Dodger&>(layer());
    EXPECT_EQ(game.run().record().count(), 2);
    for (int i = 0; i < 3; ++i) tap(100, 100);
    game.endRun(Outcome::Goal);
    EXPECT_EQ(own->readInt("bestNumMode95", 0), 3);
    EXPECT_EQ(store->readAsText("bestNumMode95"), std::nullopt) << "the host's store is not the run's";
    EXPECT_EQ(store->readAsText("beginnerMode95_v4_12"), std::nullopt);
}

TEST_F(Run, OpeningAModeClearsItsFirstVisitFlagWhateverGovernsItsHelp) {
    // The menu's new badge of the mode goes by this flag alone.
    open(Counted::scene());
    EXPECT_EQ(store->readAsText("beginnerMode95_v4_12"), "false");
}

TEST_F(Run, EveryTouchPointOfAnEventReachesTheModeUntilTheRunEnds) {
    open(Dodger::scene());
    auto& game = dynamic_cast<Dodger&>(layer());
    Director::instance().touches().began({{4, {100, 100}}, {7, {500, 900}}});
    EXPECT_EQ(game.points, (std::vector<int>{4, 7}));
    game.endRun(Outcome::Crash);
    Director::instance().touches().began({{9, {300, 300}}});
    EXPECT_EQ(game.points.size(), 2u);
}

}  // namespace
