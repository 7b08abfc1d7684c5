// The result panel from its values alone, on a bare layer: the mode's touches come in their
// order, the numbers take the colour the values give them, and a half panel faces its player.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/nodes/AtlasLabel.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/ColorRect.h"
#include "framework/Record.h"
#include "framework/ResultPanel.h"
#include "framework/Run.h"
#include "framework/ScorePanel.h"
#include "framework/StoredKeys.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

// Builds result panels from plain values and inspects the nodes they add to a bare layer. A test
// fills in a ResultPanel, passes it the layer, a run and a score through addTo, and reads the
// returned node at once, without a tick, so what it sees is the panel's starting state. The hooks
// run inside addTo, which lets them record into locals of the test. The fixture's run has to read
// its record first, because the panel measures the score against it.
constexpr Color3B kWhite{255, 255, 255}, kBlack{0, 0, 0};

class ResultPanelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The fixture's members are built before SetUp runs, so the run cannot read its record in
        // its initialiser; the store is asked for only after the base set-up.
        run.readRecord(Director::instance().store());
    }
    Ptr<Node> layer = Node::create();
    ::Run run{{}, RecordKey::count(keys::bestNumMode(95))};  // its record read from the store, once there is one

    // The texts of the panel's labels and digits, in the order they were added.
    static std::vector<std::string> texts(const Node& panel) {
        std::vector<std::string> out;
        // Looks at direct children only; text nested deeper in the panel would not be listed.
        for (const auto& child : panel.children())
            if (!child->text().empty()) out.push_back(child->text());
        return out;
    }
};

TEST_F(ResultPanelTest, TheModesTouchesComeInTheirOrderOnTheStandardPanel) {
    std::vector<std::string> steps;
    // Each hook notes its name in steps as it is called, and checks what already stands on the
    // panel at that moment: nothing for decorate, the digits for dressNumbers.
    ResultPanel panel{.kind = ResultPanel::Kind::Score,
                      .colour = {10, 20, 30, 255},
                      .title = "Dodger",
                      .look = {.decorate =
                                   [&](ColorRect& p, bool lost) {
                                       EXPECT_FALSE(lost);
                                       EXPECT_TRUE(p.children().empty()) << "the face comes first";
                                       steps.push_back("decorate");
                                   },
                               .dressNumbers =
                                   [&](ColorRect& p, const ScorePanel& numbers) {
                                       EXPECT_EQ(numbers.score().text(), "7");
                                       // The digits are already children of the panel here, so a
                                       // mode can place its own nodes relative to them.
                                       EXPECT_EQ(numbers.score().parent(), &p);
                                       steps.push_back("numbers");
                                   },
                               .dressTitle =
                                   [&](ColorRect&, Label& title) {
                                       EXPECT_EQ(title.string(), "Dodger");
                                       steps.push_back("title");
                                   }},
                      .newRecord = [&] { steps.push_back("record"); }};

    // The fraction shows that the score is cut, not rounded: 7.9 is displayed and stored as 7.
    ColorRect& shown = panel.addTo(*layer, 10, run, 7.9f);

    EXPECT_EQ(steps, (std::vector<std::string>{"decorate", "numbers", "title", "record"}));
    EXPECT_EQ(shown.parent(), layer.get());
    EXPECT_EQ(shown.zOrder(), 10);
    EXPECT_EQ(shown.color(), (Color3B{10, 20, 30}));
    // The panel starts at a hundredth of its size; no tick has passed, so the animation has not
    // moved it yet.
    EXPECT_EQ(shown.scale(), 0.01f) << "it scales in";
    EXPECT_TRUE(run.record().isNew());
    EXPECT_EQ(store->readInt("bestNumMode95", 0), 7) << "the score, whole, is the new best";
}

// One mix of the values that decide the score's colour, with the colour expected. On a lost panel
// lostScoreColour decides, and white stands in when it is empty; on a won panel that colour is
// ignored and darkNumbers picks black over white.
struct NumberCase {
    const char* name;
    bool lost;
    std::optional<Color3B> lostScoreColour;
    bool darkNumbers;
    Color3B score;
};

class PanelNumbers : public ResultPanelTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(PanelNumbers, TakeTheColourTheValuesGive) {
    const NumberCase& c = GetParam();
    // Stays empty if dressNumbers is never called, so the assertion below tells a hook that did
    // not run from a wrong colour, and guards the dereference after it.
    std::optional<Color3B> seen;
    ResultPanel panel{.kind = ResultPanel::Kind::Score,
                      .lost = c.lost,
                      .darkNumbers = c.darkNumbers,
                      .look = {.lostScoreColour = c.lostScoreColour,
                               .dressNumbers = [&](ColorRect&, const ScorePanel& numbers) {
                                   seen = numbers.score().color();
                               }},
                      .newRecord = [] {}};
    panel.addTo(*layer, 10, run, 3);
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen, c.score);
}

// The third case sets darkNumbers as well, to show that a lost panel's own colour beats it; the
// fourth gives a won panel a lost colour, which must have no effect.
INSTANTIATE_TEST_SUITE_P(Cases, PanelNumbers,
                         ::testing::Values(NumberCase{"lostDark", true, kBlack, false, kBlack},
                                           NumberCase{"lostStaysWhite", true, std::nullopt, false, kWhite},
                                           NumberCase{"lostInTheModesColour", true, Color3B{1, 2, 3}, true, {1, 2, 3}},
                                           NumberCase{"wonWhite", false, kBlack, false, kWhite},
                                           NumberCase{"wonDarkOnALightPanel", false, kBlack, true, kBlack}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultPanelTest, AHalfPanelStandsOnItsAreaTurnedWithTheVerdictAndNoNumbers) {
    // The title and the score of 5 are given on purpose: a half panel must show neither. Its Half
    // holds the area to cover, 640 by 468 from (0, 568), and the turn in degrees.
    ResultPanel panel{.kind = ResultPanel::Kind::Verdict,
                      .lost = true,
                      .colour = {229, 50, 50, 255},
                      .title = "never shown",
                      .half = ResultPanel::Half{{0, 568, 640, 468}, 180}};
    ColorRect& shown = panel.addTo(*layer, 10, run, 5);

    EXPECT_EQ(shown.position(), Vec2(0, 568));
    EXPECT_EQ(shown.contentSize(), Size(640, 468));
    EXPECT_EQ(shown.rotation(), 180);
    EXPECT_TRUE(texts(shown).empty()) << "a picture says who won, not a title or a count";
    // Without this flag the loop would pass on a panel with no picture at all, since the rotation
    // is checked only on sprites it finds.
    bool verdict = false;
    for (const auto& child : shown.children())
        if (const auto* picture = dynamic_cast<const Sprite*>(child.get())) {
            verdict = true;
            // This turn is the picture's own, inside a panel already turned by 180.
            EXPECT_EQ(picture->rotation(), 90) << "read from the player's long side";
        }
    EXPECT_TRUE(verdict);
}

}  // namespace
