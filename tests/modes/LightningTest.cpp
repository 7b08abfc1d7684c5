// Lightning played through: the curtain and the warning it is built with, the light cycle by
// its timetable, the board lit for good at the end, and the panels above the score.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/nodes/Label.h"
#include "framework/Random.h"
#include "modes/lightning/Lightning.h"
#include "tests/engine/log/LogCapture.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

// Opaque pixel colours, matched exactly against the rendered frame; a curtain that is half drawn
// gives neither.
constexpr Color4B kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};
// The panel's colour tells how the run ended: blue for a missed tile, red for a wrong tap.
constexpr Color3B kBlue{44, 173, 241}, kRed{229, 50, 50};

// Plays by a clock counted in ticks from the first correct tap. Time after that tap has to pass
// through the helpers here, because ticking the fixture directly would leave the count behind.
class LightningTest : public ModeFixture {
protected:
    // The first direct child of that kind at that z, or an exception, so callers get a reference
    // and need no null check.
    Node& child(const char* kind, int z) const {
        for (const auto& c : layer().children())
            if (std::string(c->kind()) == kind && c->zOrder() == z) return *c;
        throw std::logic_error(std::string("no ") + kind + " at z " + std::to_string(z));
    }
    // The curtain's z of 15 lies over the warning at 9 and under the score's backdrop at 17, the
    // score at 18 and the panel at 20. What darkens and what stays readable follows from this
    // order.
    Node& curtain() const { return child("color", 15); }
    Label& warning() const { return static_cast<Label&>(child("label", 9)); }
    // Nothing of the curtain shows: it is off, or clear.
    bool lit() const { return !curtain().isVisible() || curtain().opacity() == 0; }
    // Stricter than the opposite of lit: during a fade neither of the two holds.
    bool dark() const { return curtain().isVisible() && curtain().opacity() == 255; }

    // The first correct tap, from which the light cycle counts.
    void firstTap() {
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(tapLowestDarkTileIfShown());
        elapsed_ = 0;
    }
    // Plays on, tapping every tile as it shows, until `seconds` after the first tap.
    void playUntil(double seconds) {
        // Rounds to the nearest tick, because 6.0 + 1 / 60.0 times 60 may come out just below 361
        // and would be cut to 360.
        const int tick = static_cast<int>(std::lround(seconds * 60));
        // Plays just the ticks still missing, so successive moments add up without drift. They
        // must be given in rising order.
        playFor(tick - elapsed_);
        elapsed_ = tick;
    }
    // The same clock without taps, for the time after a run has ended or for letting a tile go by.
    void idleUntil(double seconds) {
        const int tick = static_cast<int>(std::lround(seconds * 60));
        ticks(tick - elapsed_);
        elapsed_ = tick;
    }
    int elapsed() const { return elapsed_; }
    void tickOnce() {
        ticks(1);
        ++elapsed_;
    }

    // A tap on white more than the tolerance away from every tile's box: a wrong tap.
    void tapFarFromEveryTile() {
        // Searches from the bottom up, with one x in each of the four columns.
        for (float y = 60; y < H; y += 40)
            for (float x : {40.f, 200.f, 360.f, 600.f}) {
                bool near = false;
                for (Node* row : rows()) {
                    const Vec2 at = row->position();
                    // A tile is 160 by 284 from its lower left corner, so 260 and 384 are its far
                    // edges with the margin of 100 added.
                    near = near || (at.x - 100 < x && x < at.x + 260 && at.y - 100 < y && y < at.y + 384);
                }
                if (!near) return tap(x, y);
            }
        FAIL() << "no white far from every tile";
    }

    // The frame on a grid of points below the score: how many are `colour`.
    int samplesOf(const Image& image, Color4B colour) const {
        int n = 0;
        // Stops 120 short of the top to leave out the score, which stays above the curtain and
        // would never turn black.
        for (int x = 20; x < W; x += 80)
            for (int y = 20; y < H - 120; y += 80) n += pixelAt(image, x, y) == colour;
        return n;
    }
    // x from 20 to 580 and y from 20 to 980 in steps of 80: 104 points.
    static constexpr int kSamples = 8 * 13;

private:
    // Ticks since the first correct tap.
    int elapsed_ = 0;
};

struct LanguageCase {
    const char* name;
    const char* language;
    const char* warning;
    const char* font;
    float size;
    const char* helpLine;
    float helpSize;
};
// Makes a failing case print its name instead of the struct's bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class Built : public LightningTest, public ::testing::WithParamInterface<LanguageCase> {};

// Checks the scene as built, before any tap or tick: curtain and warning are there from the start
// but clear, so the cycle later has only to change their opacity.
TEST_P(Built, WithAClearCurtainOverTheBoardAnUnseenWarningAndTheScoreAbove) {
    const LanguageCase& c = GetParam();
    system::setLanguageOverride(c.language);
    open(Lightning::scene());

    Node& mask = curtain();
    EXPECT_EQ(mask.position(), Vec2(0, 0));
    EXPECT_EQ(mask.contentSize(), Size(W, H));
    EXPECT_EQ(mask.color(), colors::black);
    // Clear but not hidden: the board shows through because of the opacity, while the node itself
    // counts as visible.
    EXPECT_EQ(mask.opacity(), 0);
    EXPECT_TRUE(mask.isVisible());

    Label& label = warning();
    EXPECT_EQ(label.string(), c.warning);
    EXPECT_EQ(label.fontName(), c.font);
    EXPECT_EQ(label.fontSize(), c.size);
    EXPECT_EQ(label.color(), (Color3B{255, 0, 0}));
    // Multiplied as a double and rounded to float once. The position is compared exactly, so a
    // product in floats might differ in the last digit.
    EXPECT_EQ(label.position(), Vec2(W / 2, static_cast<float>(0.8 * H)));
    EXPECT_EQ(label.opacity(), 0);

    EXPECT_EQ(child("label", 18).text(), "0");
    EXPECT_EQ(child("sprite", 17).image(), "numBg.png");
    auto* line = static_cast<Label*>(find(child("color", 800), "label", c.helpLine));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->fontSize(), c.helpSize);
    EXPECT_EQ(store->readAsText("beginnerMode12_v4_12"), "false");

    const Image image = shot(std::string("lightning-built-") + c.name);
    EXPECT_EQ(pixelAt(image, 20, 20), (Color4B{255, 255, 0, 255})) << "the start row shows through";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, Built,
    ::testing::Values(LanguageCase{"english", "en", "Warning: It is getting dark!", "Arial-BoldMT", 46,
                                   "It's getting dark, watch your step, do not miss one.", 28},
                      LanguageCase{"chinese", "zh", "警告：闪电风暴接近中！", "STHeitiTC-Medium", 50,
                                   "夜幕即将来临，借闪电之光继续前进吧.", 34}),
    [](const auto& info) { return std::string(info.param.name); });

// Looks at each of the first 210 ticks, then jumps to 5.5 s and compares frames, so both the
// curtain's state and what is really drawn are checked.
TEST_F(LightningTest, TheBoardIsLitForTheFirstThreeAndAHalfSecondsAndBlackAtFiveAndAHalfButTheScore) {
    open(Lightning::scene());
    firstTap();
    while (elapsed() < 210) {
        playUntil((elapsed() + 1) / 60.0);
        ASSERT_TRUE(lit()) << "tick " << elapsed();
    }
    const Image lighted = shot("lightning-lit");
    EXPECT_EQ(samplesOf(lighted, kBlack), 0);
    // More than 52 of the 104 points are plain white; the rest may fall on tiles.
    EXPECT_GT(samplesOf(lighted, kWhite), kSamples / 2);

    playUntil(5.5);
    EXPECT_TRUE(dark());
    const Image black = shot("lightning-dark");
    EXPECT_EQ(samplesOf(black, kBlack), kSamples);
    // The point (250, 1086) lies above the sampled grid, on the score's backdrop, which the
    // curtain must not cover.
    EXPECT_NE(pixelAt(black, static_cast<int>(W / 2) - 70, static_cast<int>(H) - 50), kBlack) << "the score's backdrop";
    // A missed tile would light the board for good and make the checks of the dark meaningless, so
    // this says whether the player kept up.
    ASSERT_TRUE(layer().isTouchEnabled()) << "the scripted player missed a tile";
    EXPECT_GT(std::stoi(child("label", 18).text()), 15) << "taps in the dark still score";
}

// What the curtain and the warning are at a moment of the cycle.
struct Moment {
    double seconds;  // after the first tap
    // Lit is hidden or fully clear, Dark is visible and opaque, Between is part way through a
    // fade, and Flash is hidden while still opaque.
    enum { Lit, Flash, Between, Dark } curtain;
    int warningOpacity;  // -1: fading
};

TEST_F(LightningTest, TheLightCycleKeepsItsTimetable) {
    // Rising moments over two rounds: dusk from 3.5 to 5.5 s, lightning at 6.0, light until 9.5,
    // then dusk and lightning again six seconds later.
    const std::vector<Moment> timetable = {
        {0.25, Moment::Lit, 0},      // the clear curtain flickers unseen
        {0.5, Moment::Lit, 0},
        {1.0, Moment::Lit, 255},     // the warning shows
        {3.0, Moment::Lit, 255},
        {3.3, Moment::Lit, -1},      // and rises away
        {3.5, Moment::Lit, -1},
        {3.6, Moment::Between, 0},   // dusk
        {4.5, Moment::Between, 0},
        {5.4, Moment::Between, 0},
        {5.5, Moment::Dark, 0},
        {5.95, Moment::Dark, 0},
        {6.0 + 1 / 60.0, Moment::Flash, 0},  // lightning: the black curtain flickers
        {6.0 + 4 / 60.0, Moment::Dark, 0},
        {6.0 + 7 / 60.0, Moment::Flash, 0},
        {6.5, Moment::Lit, 0},       // the light holds for three seconds
        {9.5, Moment::Lit, 0},
        {10.5, Moment::Between, 0},
        {11.5, Moment::Dark, 0},
        {12.0 + 1 / 60.0, Moment::Flash, 0},  // and again every six seconds
        {12.5, Moment::Lit, 0},
    };
    open(Lightning::scene());
    firstTap();
    for (const Moment& m : timetable) {
        playUntil(m.seconds);
        const std::string at = "at " + std::to_string(m.seconds) + " s";
        switch (m.curtain) {
            case Moment::Lit: EXPECT_TRUE(lit()) << at; break;
            case Moment::Dark: EXPECT_TRUE(dark()) << at; break;
            // The opacity must stay at 255 here: the flash switches the node off and on and does
            // not fade it, which lit() alone could not tell.
            case Moment::Flash:
                EXPECT_FALSE(curtain().isVisible()) << at;
                EXPECT_EQ(curtain().opacity(), 255) << at;
                break;
            case Moment::Between:
                EXPECT_TRUE(curtain().isVisible()) << at;
                EXPECT_GT(curtain().opacity(), 0) << at;
                EXPECT_LT(curtain().opacity(), 255) << at;
                break;
        }
        if (m.warningOpacity >= 0) EXPECT_EQ(warning().opacity(), m.warningOpacity) << at;
        else {
            EXPECT_GT(warning().opacity(), 0) << at;
            EXPECT_LT(warning().opacity(), 255) << at;
        }
    }
    // The warning has faded out and stays where it rose to; the second round neither shows it nor
    // moves it back.
    EXPECT_EQ(warning().position(), Vec2(W / 2, static_cast<float>(0.8 * H) + 60)) << "risen by 60";
    ASSERT_TRUE(layer().isTouchEnabled()) << "the scripted player missed a tile";
    shot("lightning-cycle-lit-again");
}

// Stops tapping so that a tile is missed between 5.5 and 6.0 s, when the curtain is opaque, then
// watches that nothing brings the dark back.
TEST_F(LightningTest, AMissInTheDarkLightsTheBoardAtOnceAndForGood) {
    open(Lightning::scene());
    firstTap();
    playUntil(4.0);  // the last tapped tile leaves; the next one is missed about 5.7 s in
    while (layer().isTouchEnabled() && elapsed() < 420) {
        // Read before the tick, because the curtain is already off once the tick of the miss is
        // over.
        const bool wasDark = dark();
        tickOnce();
        if (!layer().isTouchEnabled()) {
            ASSERT_TRUE(wasDark) << "the miss came " << elapsed() << " ticks in, not in the dark";
        }
    }
    ASSERT_FALSE(layer().isTouchEnabled());
    EXPECT_FALSE(curtain().isVisible()) << "lit in the tick of the miss";
    // With no action left on the curtain, no later fade or flash of the cycle can change it.
    EXPECT_EQ(curtain().runningActionCount(), 0);

    // Through the slide-back, the blinking tile and the moment the next lightning was due.
    for (int i = 0; i < 71; ++i) {
        tickOnce();
        ASSERT_FALSE(curtain().isVisible()) << elapsed();
    }
    const Image end = shot("lightning-missed-in-the-dark");
    EXPECT_EQ(samplesOf(end, kBlack), 0);
    EXPECT_GT(samplesOf(end, kWhite), kSamples / 2);
    EXPECT_TRUE(panels().empty());

    // The 71 ticks before and this one make 72, which is 1.2 s. The panel must be there on that
    // tick, or the lookup below throws.
    tickOnce();  // 1.2 s after the miss
    Node& panel = child("color", 20);
    EXPECT_EQ(panel.color(), kBlue);
    EXPECT_FALSE(curtain().isVisible());
}

// The parameter is the moment of the wrong tap, in seconds after the first correct one.
class EndedEarly : public LightningTest, public ::testing::WithParamInterface<double> {};

// The warning's first letters, left of where the panel's title will be.
bool warningShows(const Image& image) {
    // 908, the height of the warning's middle.
    const int y = static_cast<int>(0.8 * 1136);
    bool red = false;
    // One pixel of pure opaque red is enough. A fading warning mixes with what lies behind it and
    // does not match.
    for (int x = 30; x < 80; ++x) red = red || pixelAt(image, x, y) == (Color4B{255, 0, 0, 255});
    return red;
}

// Ending the run turns the curtain off but leaves the warning's timing alone, so it still appears
// over the stopped board until the panel is drawn on top.
TEST_P(EndedEarly, TheWarningStillComesOneSecondAfterTheFirstTapAndThePanelCoversIt) {
    const double endsAt = GetParam();
    open(Lightning::scene());
    firstTap();
    playUntil(endsAt);
    tapFarFromEveryTile();
    ASSERT_FALSE(layer().isTouchEnabled());
    EXPECT_FALSE(curtain().isVisible());

    // An end at 0.2 s waits for the full second; an end at 1.1 s is past it and waits for nothing.
    idleUntil(std::max(1.0, endsAt));
    EXPECT_EQ(warning().opacity(), 255);
    EXPECT_TRUE(warningShows(shot("lightning-ended-" + std::to_string(static_cast<int>(endsAt * 10)))));

    // The panel comes 1.6 s after a wrong tap and needs half a second to scale in. For an end at
    // 0.2 s that is 2.3 s, when by the timetable the warning is still opaque, so the panel is what
    // hides it.
    idleUntil(endsAt + 1.6 + 0.5);  // the panel, scaled in
    EXPECT_TRUE(child("color", 20).isVisible()) << "the panel";
    EXPECT_FALSE(warningShows(shot("lightning-ended-panel")));
}

// Two ends before the warning is due and one while it is showing.
INSTANTIATE_TEST_SUITE_P(Ends, EndedEarly, ::testing::Values(0.2, 0.33, 1.1));

// How a run ends, and the panel it gets.
struct EndCase {
    const char* name;
    bool byMiss;
    Color3B colour;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class Ended : public LightningTest, public ::testing::WithParamInterface<EndCase> {};

// Beats a stored best of 2, ends the run in the case's way and checks the panel, the record badge
// and the stars, which lie above the score in that order of z.
TEST_P(Ended, ThePanelAndTheNewRecordShowAboveTheScore) {
    watched().writeInt("bestNumMode12", 2);
    open(Lightning::scene());
    firstTap();
    playUntil(1.0);
    // Read while the run goes on. Neither a miss nor a wrong tap adds a point, so this is also the
    // record expected in the store.
    const int score = std::stoi(child("label", 18).text());
    if (GetParam().byMiss) {
        while (layer().isTouchEnabled()) tickOnce();
    } else {
        tapFarFromEveryTile();
    }
    // Two seconds, longer than both the 1.2 s after a miss and the 1.6 s after a wrong tap, so a
    // panel at the usual z would have turned up by now.
    for (int i = 0; i < 120 && panels().empty(); ++i) tickOnce();
    ASSERT_TRUE(panels().empty()) << "no panel at the z of the other modes";
    Node& panel = child("color", 20);
    EXPECT_EQ(panel.color(), GetParam().colour);
    EXPECT_EQ(panel.contentSize(), Size(W, H));
    auto* title = static_cast<Label*>(find(panel, "label", "Lightning Mode"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize(), 70);
    EXPECT_EQ(store->readInt("bestNumMode12", 0), score);

    idleUntil(elapsed() / 60.0 + 0.6);
    Node* badge = findImage(layer(), "newBest.png");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->zOrder(), 22);
    EXPECT_EQ(badge->position(), Vec2(W / 2, H / 2 + 40));
    auto stars = GameFixture::find(&layer(), [](Node* n) { return std::string(n->kind()) == "particle"; });
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->zOrder(), 21);
    const Image image = shot(std::string("lightning-panel-") + GetParam().name);
    // The same point that shows the score's backdrop in the dark now shows the panel's colour, so
    // the score is covered.
    EXPECT_EQ(pixelAt(image, static_cast<int>(W / 2) - 70, static_cast<int>(H) - 50).rgb(), GetParam().colour)
        << "over the score";
}

INSTANTIATE_TEST_SUITE_P(Ends, Ended,
                         ::testing::Values(EndCase{"miss", true, kBlue}, EndCase{"wrongTap", false, kRed}),
                         [](const auto& info) { return std::string(info.param.name); });

// Measures single scroll steps by how far the top row falls: 12 in the first step, then 0.002 more
// with each one.
TEST_F(LightningTest, StartsSlowerThanArcadeAndSpeedsUpMoreGently) {
    open(Lightning::scene());
    firstTap();
    // How far the highest row goes in the next tick: the speed of that scroll step.
    auto nextStep = [&] {
        // The top row is far from leaving, so the node is still on the board after the tick and
        // both heights belong to the same row.
        Node* top = rows().back();
        const float y = top->y();
        playUntil((elapsed() + 1) / 60.0);
        return y - top->y();
    };
    EXPECT_EQ(nextStep(), 12);
    playUntil(10.0);
    float speed = 12;
    // After 600 steps the next one is 12 + 600 x 0.002 = 13.2. Repeated float addition drifts from
    // that, and the loop drifts with it.
    for (int i = 0; i < 600; ++i) speed += 0.002f;  // added up in floats, as the board does
    EXPECT_NEAR(nextStep(), speed, 0.001);
    EXPECT_NEAR(speed, 13.2, 0.001);
    ASSERT_TRUE(layer().isTouchEnabled()) << "the scripted player missed a tile";
}

// Draws the expected numbers first, then reseeds with the same seed and lets the scene draw its
// own. An extra or misplaced draw would shift the numbers after it.
TEST_F(LightningTest, DrawsItsRandomNumbersInTheArcadeOrder) {
    // The song, the six rows from the bottom, then one column per row that comes back.
    system::setSeedOverride(11);
    system::seedFromClock();
    std::vector<int> draws = {getRandomNumber(0, 11)};
    // Six for the rows built at the start and a seventh for the first row that comes back.
    for (int i = 0; i < 7; ++i) draws.push_back(getRandomNumber(0, 4));

    // Back to the start of the sequence, so the scene sees the numbers drawn above.
    system::seedFromClock();
    // The song number is visible only in the log, so logging is turned on for the run and then put
    // back as it was.
    const bool wasLogging = log::isEnabled();
    log::setEnabled(true);
    CapturedLines log;
    open(Lightning::scene());
    firstTap();
    while (rows().back()->tag() == 1 && elapsed() < 60) playUntil((elapsed() + 1) / 60.0);  // the start row comes back
    log::setEnabled(wasLogging);

    EXPECT_EQ(log.containing("!!numMusic : " + std::to_string(draws[0]) + " !!"), 1);
    // Rows are read from the bottom, and x divided by 160 gives the column. The width check leaves
    // out a full-width start row, so seven columns also prove that it has been replaced.
    std::vector<int> columns;
    for (Node* row : rows())
        if (row->contentSize().width == W / 4) columns.push_back(static_cast<int>(row->x() / (W / 4)));
    EXPECT_EQ(columns, std::vector<int>(draws.begin() + 1, draws.begin() + 8));
}

}  // namespace
