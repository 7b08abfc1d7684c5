#include "engine/host/window/FrameClock.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(FrameClock, CatchesUpMissedTicksBoundedAndDropsAStall) {
    const double tick = 1.0 / 60;
    FrameClock clock(tick);
    clock.restart(0);
    EXPECT_EQ(clock.due(0), 1);
    EXPECT_EQ(clock.due(tick * 0.5), 0);
    EXPECT_EQ(clock.due(tick * 3.5), 3);  // a slow frame: three ticks to catch up
    EXPECT_GT(clock.untilNext(tick * 3.5), 0);
    EXPECT_EQ(clock.due(10.0), FrameClock::kMaxCatchUp);  // a stall of seconds
    EXPECT_EQ(clock.due(10.0 + tick * 0.5), 1) << "the backlog is dropped, not replayed";
}
