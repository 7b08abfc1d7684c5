// Steps taken once, a while from now, by handles on one layer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/OneShot.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace engine;

namespace {

// Drives two handles on one shared layer through counted ticks and checks that a start leads to
// one run of its step at most. Sixty ticks make a second, so 0.2 s falls due on tick 12 and 0.5 s
// on tick 30. Steps leave their names in a string, which shows their order as well as their
// number.
class OneShotTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scene->addChild(layer.get());
    }
    Ptr<Node> layer = Node::create();
    OneShot banner{*layer}, panel{*layer};
    std::string steps;
};

TEST_F(OneShotTest, HandlesOnOneLayerRunTheirStepsOnceEachOnTheirTicks) {
    banner.start([this] { steps += "banner "; }, 0.5f);
    panel.start([this] { steps += "panel "; }, 0.2f);
    ticks(11);
    EXPECT_EQ(steps, "");
    ticks(1);  // 0.2 s is tick 12
    EXPECT_EQ(steps, "panel ");
    ticks(18);
    EXPECT_EQ(steps, "panel banner ");
    ticks(60);
    EXPECT_EQ(steps, "panel banner ");
}

TEST_F(OneShotTest, StartedAgainBeforeItRanTheStepIsPutOffNotDoubled) {
    banner.start([this] { steps += "early "; }, 0.2f);
    ticks(6);
    // The first start was due on tick 12, this one on tick 18. The check at tick 17 would
    // therefore catch an early step that had survived.
    banner.start([this] { steps += "late "; }, 0.2f);
    ticks(11);
    EXPECT_EQ(steps, "");
    ticks(1);
    EXPECT_EQ(steps, "late ");
    ticks(60);
    EXPECT_EQ(steps, "late ");
}

TEST_F(OneShotTest, AStepMayStartItsOwnHandleAgain) {
    // A chain of one handle: the step that runs schedules the next.
    int runs = 0;
    std::function<void()> step = [&] {
        // The step runs on ticks 6, 12 and 18; the third run schedules nothing, which ends the
        // chain.
        if (++runs < 3) banner.start(step, 0.1f);
    };
    banner.start(step, 0.1f);
    ticks(18);
    EXPECT_EQ(runs, 3);
    ticks(60);
    EXPECT_EQ(runs, 3);
}

TEST_F(OneShotTest, TheLayersCleanupDropsItsSteps) {
    banner.start([this] { steps += "banner "; }, 0.1f);
    layer->cleanup();
    ticks(60);
    EXPECT_EQ(steps, "");
}

}  // namespace
