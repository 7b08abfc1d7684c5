// The colour chooser on the headless host: the preview, the swatch strip, the help and the
// back button, and the chosen colour on the modes' dark tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "colour/ColorSelect.h"
#include "colour/TableViewLayer.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/scene/ColorRect.h"
#include "framework/TileColours.h"
#include "menu/StartLayer.h"
#include "modes/arcade/Arcade.h"
#include "modes/classic/Classic.h"
#include "modes/colorful/Colorful.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

// The colour of number 0, and also the one shown for a stored number outside 0 to 11.
constexpr Color4B kGrey{40, 40, 40, 255};
constexpr Color4B kBlue{49, 53, 225, 255};  // number 8
constexpr Color4B kGreen{0, 215, 11, 255};  // number 5

// The strip lies at (10, 100) and is 90 high: the middle of cell i while unscrolled.
Vec2 swatch(int i) { return {10 + 100.0f * i + 50, 145}; }

// Opens the chooser on the fixture's own store, so a test that needs a stored colour writes it
// before calling open.
class ColourScene : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The chooser is given its way back to the menu from outside; the tests that leave it
        // expect a StartLayer from here.
        ColorSelect::setMenuScene([] { return StartLayer::scene(); });
    }
    ColorSelect& open() {
        show(ColorSelect::scene());
        auto* scene = dynamic_cast<ColorSelect*>(runningLayer());
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    static void tapAt(Vec2 p) { tap(p.x, p.y); }
    // Began, ten equal moves and ended, all without a tick in between, so the whole drag falls
    // within one frame. Tests tick afterwards if they need the screen to catch up.
    static void drag(Vec2 from, Vec2 to) {
        auto& touches = Director::instance().touches();
        touches.began({{0, from}});
        for (int step = 1; step <= 10; ++step) touches.moved({{0, from + (to - from) * (step / 10.0f)}});
        touches.ended({{0, to}});
    }
    // Compares red, green and blue only. The ASSERT leaves just this helper, so the calling test
    // goes on after a wrong tile count.
    static void expectAllTiles(const ColorSelect& scene, Color4B colour) {
        ASSERT_EQ(scene.tiles().size(), 6u);
        for (const ColorRect* tile : scene.tiles()) EXPECT_EQ(tile->color(), colour.rgb());
    }
    // The dark tiles (tag 0, a quarter of the window wide) of the running mode.
    static std::vector<Node*> darkTiles() {
        return find(runningLayer(), [](Node* n) {
            return std::string(n->kind()) == "color" && n->tag() == 0 && n->contentSize().width == 160;
        });
    }
};

struct StoredColour {
    const char* name;
    int stored;
    Color4B shown;
};
// Found by GoogleTest through the argument's type, so a failure names the case instead of dumping
// the bytes of the struct.
void PrintTo(const StoredColour& c, std::ostream* os) { *os << c.name; }

class StoredColourShown : public ColourScene, public ::testing::WithParamInterface<StoredColour> {};

TEST_P(StoredColourShown, PaintsTheSixPreviewTiles) {
    store->writeInt("tilesColorNum", GetParam().stored);
    ColorSelect& scene = open();
    // The number is kept as stored even when it has no colour: 12 stays 12 while the tiles show
    // grey.
    EXPECT_EQ(scene._tilesColorNum, GetParam().stored);
    EXPECT_EQ(scene._tilesColor, GetParam().shown);
    expectAllTiles(scene, GetParam().shown);
}

// Covers both ends of the range, 0 and 11, and the first number beyond each, -1 and 12.
INSTANTIATE_TEST_SUITE_P(, StoredColourShown,
                         ::testing::Values(StoredColour{"Zero", 0, kGrey}, StoredColour{"Blue", 8, kBlue},
                                           StoredColour{"Last", 11, {235, 0, 148, 255}},
                                           StoredColour{"PastTheEnd", 12, kGrey}, StoredColour{"Negative", -1, kGrey}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColourScene, ASwatchRepaintsEveryTileOnScreenWithinOneFrame) {
    ColorSelect& scene = open();
    ticks(5);
    expectAllTiles(scene, kGrey);
    tapAt(swatch(1));
    // The number changes with the tap itself; the tiles are checked only after the next frame.
    EXPECT_EQ(scene._tilesColorNum, 1);
    ticks(1);
    expectAllTiles(scene, {240, 97, 1, 255});
    tapAt(swatch(1));  // the same swatch again changes nothing
    ticks(1);
    EXPECT_EQ(scene._tilesColorNum, 1);
    expectAllTiles(scene, {240, 97, 1, 255});
}

TEST_F(ColourScene, TheFirstSwatchIsNumberZeroInTheLighterGrey) {
    // Starts from another colour, so that choosing number 0 is a real change and not the state it
    // opened in.
    store->writeInt("tilesColorNum", 8);
    ColorSelect& scene = open();
    tapAt(swatch(0));
    ticks(1);
    EXPECT_EQ(scene._tilesColorNum, 0);
    EXPECT_EQ(scene._tilesColor, kGrey);
    expectAllTiles(scene, kGrey);
}

TEST_F(ColourScene, ThePreviewScrollsTwelvePerFrameAndKeepsSixTiles) {
    ColorSelect& scene = open();
    for (int frame = 0; frame < 200; ++frame) {
        const float lowest = scene.tiles().front()->position().y;
        ticks(1);
        ASSERT_EQ(scene.tiles().size(), 6u) << frame;
        // The front tile is the lowest. When its position has not dropped, the old front tile has
        // gone and the next one up has taken its place, so the step of 12 is checked only on the
        // other frames. The count and the spacing are checked on every frame.
        if (scene.tiles().front()->position().y < lowest) {
            EXPECT_FLOAT_EQ(scene.tiles().front()->position().y, lowest - 12) << frame;
        }
        for (std::size_t i = 1; i < 6; ++i)
            EXPECT_FLOAT_EQ(scene.tiles()[i]->position().y - scene.tiles()[i - 1]->position().y, scene.tileHeight());
    }
}

TEST_F(ColourScene, ADragAcrossTheStripScrollsWithoutPicking) {
    store->writeInt("tilesColorNum", 3);
    ColorSelect& scene = open();
    TableView& view = *scene.colorList()->tableView();
    // Goes from x 560 to x 260, which is 300 to the left; the offset turns negative as the strip
    // moves that way.
    drag(swatch(5), swatch(2));
    ticks(1);
    EXPECT_EQ(scene._tilesColorNum, 3);
    EXPECT_LT(view.contentOffset(), -250);
}

TEST_F(ColourScene, TheStripsEndShowsTheLastSwatchAtItsRightEdge) {
    ColorSelect& scene = open();
    TableView& view = *scene.colorList()->tableView();
    // Each drag covers 550 and only 580 can be scrolled, so four are more than enough; the 60
    // ticks let the strip come to rest.
    for (int i = 0; i < 4; ++i) {
        drag({600, 145}, {50, 145});
        ticks(60);
    }
    // Twelve cells of 100 make 1200 and 620 of that is visible, so the offset ends at -580.
    EXPECT_FLOAT_EQ(view.contentOffset(), 620 - 1200);
    TableViewCell* last = view.cells().back();
    EXPECT_EQ(last->index(), 11);
    EXPECT_FLOAT_EQ(last->convertToWorldSpace({100, 0}).x, 10 + 620);
    // And a touch there now picks it.
    tapAt({580, 145});
    // At the end of the strip cell 11 covers x 530 to 630, so a touch at 580 hits its middle.
    EXPECT_EQ(scene._tilesColorNum, 11);
}

TEST_F(ColourScene, TheHelpShowsOnTheFirstVisitOnlyAndGoesAtTheFirstTouchEvenOnTheStrip) {
    ColorSelect& first = open();
    EXPECT_TRUE(first.helpPanel()->isVisible());
    // The fallback is true, so reading false proves that the first visit stored the flag.
    EXPECT_FALSE(store->readBool("beginnerColorSelect_v4_12", true));
    drag(swatch(4), swatch(1));
    EXPECT_FALSE(first.helpPanel()->isVisible());

    ColorSelect& again = open();
    EXPECT_FALSE(again.helpPanel()->isVisible());
    tapAt({320, 700});
    EXPECT_FALSE(again.helpPanel()->isVisible());
}

TEST_F(ColourScene, TheBackButtonKeepsTheNumberReadAndOpensTheTitlePage) {
    // The button, or Escape, which is the button.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "the button");
        store->writeInt("tilesColorNum", 7);
        // Page 2 and a splash switched on are the opposite of what is expected below, so the test
        // passes only if going back changes both.
        store->writeInt("pageNum", 2);
        store->writeBool("isLogoOn", true);
        store->writeBool("beginner_v4_12", false);  // not the game's first start
        open();
        if (byKey) {
            Director::instance().keys().down("Escape");
            Director::instance().keys().up("Escape");
        } else {
            tapAt({50, 668});
        }
        // -5 is no colour number, so a missing key could not pass for a stored one.
        EXPECT_EQ(store->readInt("tilesColorNum", -5), 7);
        ticks(30);
        // The menu has read the page and the splash flag already: the title page, no splash.
        auto* menu = dynamic_cast<StartLayer*>(runningLayer());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->currentPage(), 1);
        EXPECT_EQ(menu->logoSplash(), nullptr);
    }
}

TEST_F(ColourScene, TheArrowsMoveTheHighlightOverTheSwatchesScrollingToTheLastAndEnterChoosesIt) {
    store->writeInt("tilesColorNum", 5);
    store->writeBool("beginner_v4_12", false);  // the menu it goes back to keeps the colour
    ColorSelect& scene = open();
    auto press = [](const char* key) {
        Director::instance().keys().down(key);
        Director::instance().keys().up(key);
    };
    EXPECT_FALSE(scene.swatchHighlight().isShown());
    press("Right");  // shows it on the colour in use
    ASSERT_TRUE(scene.swatchHighlight().isShown());
    // The box the frame's four bars enclose.
    auto framed = [&] {
        // Starts with the limits inside out, so the first bar replaces all four of them.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& bar : scene.swatchHighlight().frame()->children()) {
            const Rect b = bar->boundingBox();
            x0 = std::min(x0, b.minX()), y0 = std::min(y0, b.minY());
            x1 = std::max(x1, b.maxX()), y1 = std::max(y1, b.maxY());
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    };
    // The first arrow press has only shown the frame, on stored colour 5: cell 5 begins at 10 +
    // 500 = 510.
    EXPECT_EQ(framed(), Rect(10 + 500, 100, 100, 90));
    press("Left");
    press("Return");
    ticks(1);
    expectAllTiles(scene, tileColour(4));
    // From swatch 4 seven presses reach 11; the other five must leave the highlight there and not
    // wrap round to the start.
    for (int i = 0; i < 12; ++i) press("Right");
    EXPECT_LE(framed().maxX(), 630) << "the strip scrolled to show the last swatch whole";
    EXPECT_EQ(framed().minX(), 630 - 100);
    // Space chooses like Return, and the stored number is read only after Escape has left the
    // chooser.
    press("Space");
    press("Escape");
    EXPECT_EQ(store->readInt("tilesColorNum", -5), 11);
}

TEST_F(ColourScene, TheChosenColourDarkensClassicAndArcadeButNotColorful) {
    store->writeBool("beginner_v4_12", false);
    open();
    tapAt(swatch(5));
    tapAt({50, 668});
    ticks(30);
    // Stops here if the choice was not stored, since the tile colours below would then prove
    // nothing.
    ASSERT_EQ(store->readInt("tilesColorNum", -5), 5);

    for (auto scene : {&Classic::scene, &Arcade::scene}) {
        show(scene());
        const auto dark = darkTiles();
        // Without this an empty list would let the loop after it pass with nothing checked.
        ASSERT_FALSE(dark.empty());
        for (Node* tile : dark) EXPECT_EQ(tile->color(), kGreen.rgb());
    }
    show(Colorful::scene());
    const auto dark = darkTiles();
    ASSERT_FALSE(dark.empty());
    for (Node* tile : dark) EXPECT_NE(tile->color(), kGreen.rgb());
}

}  // namespace
