// Rush played through: the gauge of tiles per second that takes the score's place, its two
// formulas, the panels that show it as text and its float record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/system/Language.h"
#include "framework/Record.h"
#include "framework/TimeText.h"
#include "modes/rush/Rush.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

// Plays Rush frame by frame and checks its gauge from the still board through to the result panel
// and the stored record. Time moves only by ticks, so a reading follows from the number of taps
// and frames, not from where the tiles lie. RushTest picks labels out of the node tree and play()
// drives a run, while ProbedRush puts a chosen reading in without one. Tests that count record
// writes clear the watched list after their own setup, so that what they count comes from the code
// under test.
constexpr Color3B kOrange{221, 117, 32}, kRed{229, 50, 50};

class RushTest : public ModeFixture {
protected:
    // The gauge and its unit: the red labels at the top, at z 8.
    Label* topLabel(bool unit) const {
        // Gauge and unit share kind and z order, so only the text "/s" tells them apart. The kind
        // is checked before the cast to Label, which has no check of its own.
        for (const auto& child : layer().children())
            if (std::string(child->kind()) == "label" && child->zOrder() == 8 && (child->text() == "/s") == unit)
                return static_cast<Label*>(child.get());
        // Null is a result the tests rely on: a wrong tap on the still board takes both labels
        // off.
        return nullptr;
    }
    Label* gauge() const { return topLabel(false); }
    Label* unit() const { return topLabel(true); }

    // A run whose first tap comes at frame 0: the lowest dark tile is tapped as soon as it
    // shows, until `taps` in all, for `frames` frames.
    void play(int taps, int frames) {
        int done = 0;
        for (int f = 0; f < frames; ++f) {
            // At most one tap a frame. Once `taps` are done the left side stops further taps, and
            // the remaining frames only let time pass: play(9, 120) and play(9, 150) differ just
            // in elapsed time.
            if (done < taps && tapLowestDarkTileIfShown()) ++done;
            ticks(1);
        }
        // The readings expected by the callers hold only for exactly this many taps, so a run that
        // found too few tiles in its frames must fail here and not at the gauge.
        ASSERT_EQ(done, taps);
        ASSERT_TRUE(layer().isTouchEnabled()) << "a tile was missed";
    }
    static Label* label(const Node& panel, const std::string& text) {
        return static_cast<Label*>(find(panel, "label", text));
    }
    // The again button: the panel's menu at z 1 holds it alone.
    static const Node& againButton(const Node& panel) {
        // The z order sets this menu apart from any other on the panel. A reference is returned,
        // so a panel without such a menu throws.
        for (const auto& child : panel.children())
            if (std::string(child->kind()) == "menu" && child->zOrder() == 1) return *child->children().front();
        throw std::logic_error("no again button");
    }
};

TEST_F(RushTest, TheStillBoardShowsAZeroGaugeAndTheFirstTapStartsTheBoardAtTwenty) {
    open(Rush::scene());
    ASSERT_NE(gauge(), nullptr);
    EXPECT_EQ(gauge()->text(), "0.000");
    EXPECT_EQ(gauge()->fontName(), "Arial-BoldMT");
    EXPECT_EQ(gauge()->color(), (Color3B{255, 0, 0}));
    EXPECT_EQ(gauge()->position(), Vec2(W / 2 - 10, H - 50));
    EXPECT_EQ(unit()->position(), gauge()->position() + Vec2(gauge()->contentSize().width / 2 + 20, 0));
    EXPECT_EQ(find(layer(), "label", "0"), nullptr) << "no score on show";
    EXPECT_NE(find(helpPanel(), "label", "Tile's speed is faster and faster, Don't miss one."), nullptr);
    // Two seconds without a tap leave the reading at zero: the count begins with the first tap,
    // not with the opening of the board.
    ticks(120);
    EXPECT_EQ(gauge()->text(), "0.000");

    Node* first = lowestDarkTile();
    tap(centreOf(*first));
    ticks(1);
    // The frame after the tap already moves the board by the full first step of 20, down from H /
    // 4.
    EXPECT_EQ(first->y(), H / 4 - 20);
    // One tap and one frame: 3 + 0.12 + (0.1 + 1/60) / 4 = 3.14917, shown as 3.149.
    EXPECT_EQ(gauge()->text(), "3.149");
    ticks(1);
    // The second step is 0.003 longer than the first, which is the speeding up that the help line
    // promises.
    EXPECT_FLOAT_EQ(first->y(), H / 4 - 20 - 20.003f);
}

struct GaugeCase {
    const char* name;
    int taps, frames;
    const char* reads;  // 3 + 0.12 taps + elapsed / 4 up to nine taps, taps / elapsed + elapsed / 4 from ten
};

class Gauge : public RushTest, public ::testing::WithParamInterface<GaugeCase> {};

// The two formulas don't meet at the tenth tap, and the jump can go either way. After 120 frames
// elapsed is 2.1: nine taps give 3 + 1.08 + 0.525 = 4.605, ten give 10 / 2.1 + 0.525 = 5.287.
// After 150 frames it is 2.6: nine give 4.730, ten only 10 / 2.6 + 0.65 = 4.496.
TEST_P(Gauge, FollowsTheCurveUpToNineTapsAndTheRateFromTheTenth) {
    open(Rush::scene());
    play(GetParam().taps, GetParam().frames);
    EXPECT_EQ(gauge()->text(), GetParam().reads);
    EXPECT_EQ(gauge()->position(), Vec2(W / 2 - 10, H - 50));
}

// The gauge starts its count at 0.1 s: after f frames it has counted 0.1 + f / 60.
INSTANTIATE_TEST_SUITE_P(Taps, Gauge,
                         ::testing::Values(GaugeCase{"oneTapOneFrame", 1, 1, "3.149"},
                                           GaugeCase{"nineTapsTwoSeconds", 9, 120, "4.605"},
                                           GaugeCase{"tenTapsTwoSecondsJumpUp", 10, 120, "5.287"},
                                           GaugeCase{"nineTapsTwoAndAHalfSeconds", 9, 150, "4.730"},
                                           GaugeCase{"tenTapsTwoAndAHalfSecondsJumpDown", 10, 150, "4.496"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RushTest, AGaugeOfTenOrMoreGrowsToTheLeftAndItsUnitStays) {
    open(Rush::scene());
    const Vec2 unitAt = unit()->position();
    const float narrowRight = gauge()->boundingBox().maxX();
    int frames = 0;
    // The loop goes a little beyond ten so that the last reading surely has the extra digit. The
    // limit of 6000 frames ends a run that never gets there, and the check of x below then fails.
    while (std::stof(gauge()->text()) < 10.01f && frames++ < 6000) {
        tapLowestDarkTileIfShown();
        ticks(1);
        ASSERT_TRUE(layer().isTouchEnabled()) << "a tile was missed";
        // Readings from 9.99 up are left out of this check, so it need not settle at which value
        // around ten the shift begins.
        if (std::stof(gauge()->text()) < 9.99f) {
            ASSERT_EQ(gauge()->x(), W / 2 - 10) << gauge()->text();
        }
    }
    EXPECT_LT(gauge()->x(), W / 2 - 18) << gauge()->text();
    // The extra digit makes the text wider, so a fixed right edge means the centre moves left.
    // Half a unit is allowed for the difference in glyph widths.
    EXPECT_NEAR(gauge()->boundingBox().maxX(), narrowRight, 0.5f) << gauge()->text();
    EXPECT_EQ(unit()->position(), unitAt);
    shot("rush-ten");
}

// Any gauge the run can show, on the board and on the panel: forced into the gauge and into
// the result.
class ProbedRush : public Rush {
public:
    static Ptr<Scene> scene() { return sceneWith<ProbedRush>(); }
    // Static because scene() takes no argument: the value has to be in place before the layer
    // exists, and both showGauge() and runResult() read it.
    static inline float forced = 0;
    void showGauge() {
        _rate = forced;
        showRate();
    }
    // The panel takes its number from here, so it shows the forced value though no tile was ever
    // tapped.
    float runResult() const override { return forced; }
};

class GaugeBox : public RushTest, public ::testing::WithParamInterface<float> {};

// The right edge is measured on the still board first, since showGauge() replaces that text. Each
// forced value must then end no further right than "0.000" did, or it would run into the unit.
TEST_P(GaugeBox, TheGaugeKeepsClearOfItsUnitAndInsideTheScreen) {
    ProbedRush::forced = GetParam();
    open(ProbedRush::scene());
    // The still board's "0.000" ends just where "/s" begins.
    const float narrowRight = gauge()->boundingBox().maxX();
    ASSERT_LE(narrowRight, unit()->boundingBox().minX() + 1);
    static_cast<ProbedRush&>(layer()).showGauge();
    const Rect number = gauge()->boundingBox();
    EXPECT_LE(number.maxX(), narrowRight) << gauge()->text();
    EXPECT_GE(number.minX(), 0);
    const Rect per = unit()->boundingBox();
    EXPECT_LE(per.maxX(), W);

    // A wrong tap on the still board ends the run at once, which brings up the panel without
    // playing.
    tap(600, 100);
    Node& panel = onlyPanel();
    ticks(30);
    Label* rate = label(panel, threeDecimals(GetParam()));
    ASSERT_NE(rate, nullptr);
    const std::vector<Node*> units = labelsWithText(&panel, "/s");
    // The panel has two "/s" labels, one for the result and one for the best. The result stands
    // higher, so the greatest y picks its unit.
    const Node* big = *std::max_element(units.begin(), units.end(), [](Node* a, Node* b) { return a->y() < b->y(); });
    EXPECT_LT(rate->boundingBox().maxX(), big->boundingBox().minX());
    EXPECT_GE(rate->boundingBox().minX(), 0);
    EXPECT_LE(big->boundingBox().maxX(), panel.contentSize().width);
}

// Both sides of the change from one digit to two before the point, and wide values up to 99.999.
INSTANTIATE_TEST_SUITE_P(Values, GaugeBox, ::testing::Values(0.0f, 9.999f, 10.016f, 19.999f, 44.444f, 99.999f));

TEST_F(RushTest, AMissStopsTheGaugeAndTheOrangePanelShowsItAsText) {
    // Far above what twelve taps in 150 frames reach, 12 / 2.6 + 0.65 = 5.265, so this run can't
    // set a record and the best line stays on show.
    watched().writeFloat("bestSpeedMode4", 20);
    open(Rush::scene());
    play(12, 150);
    // No more taps: the next dark tile slips past.
    std::string last;
    for (int i = 0; i < 600 && layer().isTouchEnabled(); ++i) {
        // Read before the tick, so `last` is the reading from before the frame of the miss. The
        // comparison below therefore also shows that this frame no longer changes the gauge.
        last = gauge()->text();
        ticks(1);
    }
    ASSERT_FALSE(layer().isTouchEnabled());
    ticks(30);
    ASSERT_NE(gauge(), nullptr) << "the gauge stays through the blink";
    EXPECT_EQ(gauge()->text(), last) << "it stopped with the miss";
    EXPECT_NE(findImage(layer(), "numBg.png"), nullptr);
    watched().written.clear();

    Node& panel = onlyPanel();
    ticks(30);  // scaled in
    EXPECT_EQ(panel.color(), kOrange);
    Label* rate = label(panel, last);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->fontSize(), 150);
    EXPECT_EQ(rate->position(), Vec2(W / 2 - 40, H / 2 + 140));
    Label* best = label(panel, "20.000");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->fontSize(), 60);
    EXPECT_EQ(best->position(), Vec2(W / 2 + 90, H / 2 + 40));
    std::vector<Node*> units = labelsWithText(&panel, "/s");
    ASSERT_EQ(units.size(), 2u);
    // Highest first: units[0] belongs to the result, units[1] to the best below it.
    std::sort(units.begin(), units.end(), [](Node* a, Node* b) { return a->y() > b->y(); });
    EXPECT_EQ(units[0]->position(), rate->position() + Vec2(rate->contentSize().width / 2 + 60, 0));
    EXPECT_EQ(static_cast<Label*>(units[0])->fontSize(), 150);
    EXPECT_EQ(units[1]->position(), best->position() + Vec2(best->contentSize().width / 2 + 24, 0));
    EXPECT_EQ(static_cast<Label*>(units[1])->fontSize(), 60);
    EXPECT_EQ(label(panel, "best:")->position(), Vec2(W / 2 - 80, H / 2 + 40));
    EXPECT_EQ(label(panel, "Rush Mode")->fontSize(), 70);
    EXPECT_EQ(againButton(panel).scale(), 1) << "the again button keeps its own size here";
    EXPECT_EQ(watched().written.count("bestSpeedMode4"), 0u);
    EXPECT_EQ(findImage(layer(), "newBest.png"), nullptr);
    shot("rush-win");
}

TEST_F(RushTest, AWrongTapOnTheStillBoardTakesTheGaugeOffAndLosesWithZero) {
    open(Rush::scene());
    watched().written.clear();
    tap(600, 100);  // white in the start row, far from every tile
    EXPECT_EQ(gauge(), nullptr);
    EXPECT_EQ(unit(), nullptr);
    EXPECT_EQ(findImage(layer(), "numBg.png"), nullptr);

    Node& panel = onlyPanel();
    ticks(30);
    EXPECT_EQ(panel.color(), kRed);
    EXPECT_FALSE(helpPanel().isVisible());
    const std::vector<Node*> zeros = labelsWithText(&panel, "0.000");
    // With nothing stored the best reads zero as well, so the same text appears twice.
    ASSERT_EQ(zeros.size(), 2u) << "the gauge and the best";
    for (Node* zero : zeros) EXPECT_TRUE(zero->isVisible());
    EXPECT_EQ(labelsWithText(&panel, "/s").size(), 2u);
    EXPECT_NE(label(panel, "Rush Mode"), nullptr);
    ticks(60);
    // Zero only ties an empty record, so nothing is written and no badge appears.
    EXPECT_EQ(watched().written.count("bestSpeedMode4"), 0u);
    EXPECT_EQ(findImage(layer(), "newBest.png"), nullptr);
    shot("rush-gameover");
}

TEST_F(RushTest, TheSameRunTwiceSetsTheRecordOnceAndThenOnlyTiesIt) {
    open(Rush::scene());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round > 0) {
            tap(W / 2, H / 2 - 140);  // again
            ticks(30);
            ASSERT_EQ(gauge()->text(), "0.000");
        }
        play(3, 40);
        const std::string reading = gauge()->text();
        tap(farFromEveryTile(100, 100));
        // The first round's write would otherwise still be listed in the second. The clear can
        // follow the losing tap because the record is written only later, with the panel.
        watched().written.clear();
        Node& panel = onlyPanel();
        const bool record = round == 0;
        EXPECT_EQ(watched().written.count("bestSpeedMode4"), record ? 1u : 0u);
        // A new record hides the best line; a tie leaves it visible.
        EXPECT_EQ(label(panel, "best:")->isVisible(), !record);
        ticks(30);
        EXPECT_EQ(findImage(layer(), "newBest.png") != nullptr, record);
        // The store keeps the float itself, so it is formatted like the gauge before the two are
        // compared.
        EXPECT_EQ(threeDecimals(store->readFloat("bestSpeedMode4", 0)), reading);
    }
}

struct FloatRecordCase {
    const char* name;
    float result;
    bool beats;
};

class FloatRecord : public RushTest, public ::testing::WithParamInterface<FloatRecordCase> {};

// Works on Record alone, without a scene. take() returns whether the result beats the stored value
// and writes only in that case, so a tie leaves the store untouched.
TEST_P(FloatRecord, AStoredSevenAndAHalfIsBeatenOnlyByMore) {
    watched().writeFloat("bestSpeedMode4", 7.5f);
    // Drops the write that set up 7.5, which would otherwise be counted as one made by take().
    watched().written.clear();
    Record best(RecordKey::rate(keys::bestSpeedMode4), watched());
    EXPECT_EQ(best.take(GetParam().result), GetParam().beats);
    EXPECT_EQ(watched().written.count("bestSpeedMode4"), GetParam().beats ? 1u : 0u);
    EXPECT_EQ(store->readFloat("bestSpeedMode4", 0), GetParam().beats ? GetParam().result : 7.5f);
}

INSTANTIATE_TEST_SUITE_P(Rates, FloatRecord,
                         ::testing::Values(FloatRecordCase{"aThousandthMore", 7.501f, true},
                                           FloatRecordCase{"theSame", 7.5f, false},
                                           FloatRecordCase{"aThousandthLess", 7.499f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RushTest, ChineseTextsThroughout) {
    // Set before the scene opens, since the labels get their texts as the board is built.
    system::setLanguageOverride("zh");
    open(Rush::scene());
    EXPECT_EQ(layer().childByTag(22)->text(), "开始");
    auto* line = static_cast<Label*>(find(helpPanel(), "label", "不要漏掉任何一个黑块儿,速度会越来越快."));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->fontSize(), 34);
    // The unit is the same in both languages, which topLabel() needs to find it.
    EXPECT_EQ(unit()->text(), "/s");
    shot("rush-zh-board");

    tap(600, 100);
    Node& panel = onlyPanel();
    ticks(30);
    ASSERT_NE(label(panel, "极速模式"), nullptr);
    // The Chinese title has its own size, 100 against 70 for the English one.
    EXPECT_EQ(label(panel, "极速模式")->fontSize(), 100);
    EXPECT_NE(label(panel, "最佳:"), nullptr);
    EXPECT_NE(findImage(panel, "button_againCN.png"), nullptr);
    shot("rush-zh-gameover");
}

}  // namespace
