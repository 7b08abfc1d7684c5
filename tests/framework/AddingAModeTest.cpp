// The README's worked example of a new mode, played through: Sprint is composed from parts
// that exist (the resting board with its judge, the race clock, the run's ending and panels)
// and adds nothing of its own but its values.
#include <gtest/gtest.h>

#include "framework/RestingBoardLayer.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

// Sprint: twenty dark tiles on Classic's board against the clock; the lowest time is the record.
class Sprint : public RestingBoardLayer {
public:
    static Ptr<Scene> scene() { return sceneWith<Sprint>(); }
    Sprint()
        : RestingBoardLayer({
              .mode = {.number = 96,
                       .title = {"Sprint", "冲刺"},
                       .help = {.line2 = {"Get 20 black tiles as soon as possible.", "用最快速度完成20个黑块儿."}},
                       .record = RecordKey::time(keys::FloatKey{"bestTimeSprint", 600}),
                       .winColour = {0, 112, 238, 255}},
              .goal = 20,
              .clock = RaceClock::Way::Up,
          }) {}
    using RestingBoardLayer::_clock;

protected:
    Ptr<Scene> freshScene() const override { return scene(); }
};

class AddingAMode : public ModeFixture {};

TEST_F(AddingAMode, SprintPlaysToItsGoalAndKeepsItsTimeAsTheRecord) {
    open(Sprint::scene());
    auto& game = dynamic_cast<Sprint&>(layer());
    for (int tap = 0; tap < 20; ++tap) {
        ASSERT_TRUE(tapLowestDarkTileIfShown()) << tap;
        ticks(12);
    }
    EXPECT_FALSE(game.isTouchEnabled()) << "the goal ends the run";
    EXPECT_FALSE(game._clock.shown()) << "the clock stops with the goal tap";
    ticks(60);
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_EQ(panels().front()->color(), Color3B(0, 112, 238));
    EXPECT_GT(game._clock.elapsed, 0);
    EXPECT_EQ(store->readFloat("bestTimeSprint", -1), game._clock.elapsed);
}

TEST_F(AddingAMode, SprintLosesAtATapOnWhite) {
    open(Sprint::scene());
    auto& game = dynamic_cast<Sprint&>(layer());
    ASSERT_TRUE(tapLowestDarkTileIfShown());
    ticks(12);
    // The current row, two columns from its dark tile: well clear of the tolerance beside it.
    const Node* next = lowestDarkTile();
    ASSERT_NE(next, nullptr);
    const float x = next->x() < W / 2 ? next->x() + 2.5f * W / 4 : next->x() - 1.5f * W / 4;
    tap(x, H / 4 + H / 8);
    EXPECT_FALSE(game.isTouchEnabled());
    ticks(120);
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_EQ(panels().front()->color(), Color3B(229, 50, 50)) << "a time race lost shows no time";
    EXPECT_EQ(watched().written.count("bestTimeSprint"), 0u);
}

}  // namespace
