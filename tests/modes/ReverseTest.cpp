// Reverse played through: Arcade's board on a layer turned half a turn. The rules see a touch
// in the layer's own coordinates, so a tap is judged as Arcade judges the turned point; what
// must be read is turned back and shows where it shows in the other modes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/nodes/Label.h"
#include "modes/arcade/Arcade.h"
#include "modes/reverse/Reverse.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

constexpr Color4B kYellow{255, 255, 0, 255};

class ReverseTest : public ModeFixture {
protected:
    void openWithSeed(long n, Ptr<Scene> (*scene)()) {
        seed(n);
        open(scene());
        ticks(1);
    }
    // Where a point of the layer shows on the screen.
    Vec2 onScreen(const Node& node, Vec2 local) const { return node.convertToWorldSpace(local); }
    // The lowest dark tile, tapped where it shows: the layer's point turned half a turn.
    void tapLowestDarkTileWhereItShows() {
        const Vec2 c = centreOf(*lowestDarkTile());
        tap(W - c.x, H - c.y);
    }
    static void expectNear(Vec2 actual, Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.01);
        EXPECT_NEAR(actual.y, expected.y, 0.01);
    }
};

TEST_F(ReverseTest, TheBoardShowsUpsideDownWithItsTextsUpright) {
    openWithSeed(1, &Reverse::scene);
    EXPECT_EQ(layer().rotation(), 180);
    // The score and its backdrop at the top of the screen.
    for (Node* n : {runLabel(), findImage(layer(), "numBg.png")}) {
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->position(), Vec2(W / 2, 50));
        EXPECT_EQ(n->rotation(), 180);
        expectNear(onScreen(layer(), n->position()), {W / 2, H - 50});
    }
    // The help across three quarters of the screen's height, as in the other modes.
    Node& help = helpPanel();
    EXPECT_EQ(help.rotation(), 180);
    expectNear(onScreen(help, {W / 2, help.contentSize().height / 2}), {W / 2, 3 * H / 4});
    // Its first line above its second on the screen.
    const Node* line1 = find(help, "label", "Don't touch any white tile!");
    const Node* line2 = find(help, "label", "The world is Reverse, Watch your step.");
    ASSERT_NE(line1, nullptr);
    ASSERT_NE(line2, nullptr);
    EXPECT_EQ(static_cast<const Label*>(line2)->fontSize(), 31);
    EXPECT_GT(onScreen(help, line1->position()).y, onScreen(help, line2->position()).y);
    // The first dark tile, with an upright Start, just below the yellow row at the top.
    Node* start = find(layer(), "label", "Start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->rotation(), 180);
    Node& first = *rows().front();
    expectNear(onScreen(layer(), centreOf(first)), {W - centreOf(first).x, H - 3 * H / 8});

    const Image image = shot("reverse-board");
    EXPECT_EQ(pixelAt(image, 20, static_cast<int>(H) - 150), kYellow) << "the start row at the top";
    EXPECT_NE(pixelAt(image, 20, 150), kYellow);
}

struct TopTap {
    const char* name;
    Vec2 onScreen;
};
void PrintTo(const TopTap& c, std::ostream* os) { *os << c.name; }

class TopQuarter : public ReverseTest, public ::testing::WithParamInterface<TopTap> {
protected:
    // What a tap leaves on the board: the red tile, the first tile's state, the run.
    struct Outcome {
        bool red;
        Vec2 redAt;
        int firstTag;
        bool touchable;
        bool operator==(const Outcome&) const = default;
    };
    Outcome after(Vec2 tapAt, Ptr<Scene> (*scene)()) {
        openWithSeed(5, scene);
        tap(tapAt);
        return {errorTile()->isVisible(), errorTile()->position(), rows().front()->tag(), layer().isTouchEnabled()};
    }
};

// Arcade's board is the same for a seed; the turned point of the screen is Arcade's point.
TEST_P(TopQuarter, IsJudgedAsTheBottomQuarterOfArcadesBoard) {
    const Vec2 p = GetParam().onScreen;
    const Outcome arcade = after({W - p.x, H - p.y}, &Arcade::scene);
    const Outcome reverse = after(p, &Reverse::scene);
    EXPECT_EQ(reverse, arcade);
}

INSTANTIATE_TEST_SUITE_P(Taps, TopQuarter,
                         ::testing::Values(TopTap{"theStartRowsShelteredEnd", {620, 1036}},
                                           TopTap{"whiteOfTheStartRow", {20, 1076}},
                                           TopTap{"whiteBesideTheScore", {320, 1116}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReverseTest, TheFirstTileIsTappedWhereItShowsAndAMissLeavesTheTileAgainstTheTopEdge) {
    openWithSeed(2, &Reverse::scene);
    Node& first = *rows().front();
    tapLowestDarkTileWhereItShows();
    EXPECT_EQ(first.tag(), 1);
    EXPECT_FALSE(errorTile()->isVisible());
    // No more taps: the next dark tile leaves through the top edge.
    for (int i = 0; i < 600 && layer().isTouchEnabled(); ++i) ticks(1);
    ASSERT_FALSE(layer().isTouchEnabled());
    ticks(20);  // the slide back
    Node* missed = nullptr;
    for (Node* row : rows())
        if (row->tag() == 0 && (!missed || row->y() < missed->y())) missed = row;
    ASSERT_NE(missed, nullptr);
    EXPECT_NEAR(missed->y(), 0, 0.01);
    expectNear(onScreen(layer(), missed->position()), {W - missed->x(), H});
}

TEST_F(ReverseTest, ThePanelAndTheNewRecordReadUprightWhereTheyShowElsewhere) {
    openWithSeed(3, &Reverse::scene);
    for (int i = 0; i < 3; ++i) tapLowestDarkTileWhereItShows();
    Node& panel = onlyPanel();
    ticks(90);  // scaled in, and the badge landed
    EXPECT_EQ(panel.color(), (Color3B{210, 70, 137}));
    EXPECT_EQ(panel.rotation(), 180);
    Node* title = find(panel, "label", "Reverse Mode");
    ASSERT_NE(title, nullptr);
    expectNear(onScreen(panel, title->position()), {W / 2, H / 2 - 140 + 450});
    EXPECT_EQ(store->readInt("bestNumMode13", 0), 3);

    Node* badge = findImage(layer(), "newBest.png");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->position(), Vec2(W / 2, H / 2 - 40));
    EXPECT_EQ(badge->rotation(), 180);
    expectNear(onScreen(layer(), badge->position()), {W / 2, H / 2 + 40});
    for (const auto& child : layer().children())
        if (std::string(child->kind()) == "particle") { EXPECT_EQ(child->rotation(), 180); }

    const Image image = shot("reverse-win");
    EXPECT_EQ(pixelAt(image, 20, 20), (Color4B{210, 70, 137, 255}));
}

TEST_F(ReverseTest, AWrongTapShowsTheRedPanelTurnedUpright) {
    openWithSeed(3, &Reverse::scene);
    tap(20, H - 60);
    Node& panel = onlyPanel();
    ticks(30);
    EXPECT_EQ(panel.color(), (Color3B{229, 50, 50}));
    EXPECT_EQ(panel.rotation(), 180);
    EXPECT_NE(find(panel, "label", "Reverse Mode"), nullptr);
}

}  // namespace
