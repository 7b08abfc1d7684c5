// A whole Relay run through the headless driver, in Chinese, from the Relay cell of the mode
// grid to the grey panel: a leg and a bit, the refill on the way, then the clock left to run
// out.
#include "engine/system/Language.h"
#include "tests/integration/DriverRun.h"

namespace {

using RelayRun = DriverRun;

TEST_F(RelayRun, FromTheGridCellThroughARefillToTheGreyPanelWithTheCountStored) {
    engine::system::setLanguageOverride("zh");
    openFromTheGrid(100, 618);  // Relay: the left-hand cell of the fourth row from the top
    std::string dump = run("dump");
    ASSERT_TRUE(shows(dump, "10.000"));
    ASSERT_TRUE(shows(dump, "10秒去完成新的50块儿"));

    // Eight ticks a tap: a leg of 51 taps takes 6.8 s of the ten.
    for (int tap = 1; tap <= 60; ++tap) {
        ASSERT_TRUE(tapLowestDarkTile(dump)) << "tap " << tap;
        if (tap == 52) {
            run("tick 1");
            EXPECT_TRUE(shows(run("dump"), "9.983")) << "the first tap of the second leg refills the clock";
            run("tick 7");
        } else {
            run("tick 8");
        }
        dump = run("dump");
        ASSERT_FALSE(shows(dump, "时间到!!")) << "tap " << tap;
    }

    run("tick 700");  // ten seconds from the refill, and the panel's 1.2 s
    dump = run("dump");
    EXPECT_TRUE(shows(dump, "时间到!!"));
    EXPECT_NE(dump.find("\"colour\":[140,140,140]"), std::string::npos) << "the grey panel";
    EXPECT_TRUE(shows(dump, "接力模式"));
    EXPECT_TRUE(shows(dump, "60"));
    EXPECT_EQ(run("store bestNumMode9"), "60\n");
    run("shot " + (data / "relay.png").string());
    EXPECT_TRUE(std::filesystem::exists(data / "relay.png"));
}

}  // namespace
