// Arcade played through: its texts, panels and record, and a long run through the headless
// driver the way an automated player would drive the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/host/Application.h"
#include "engine/host/headless/Driver.h"
#include "engine/nodes/Label.h"
#include "menu/Launcher.h"
#include "menu/StartLayer.h"
#include "modes/arcade/Arcade.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

// Drives Arcade scenes with taps and ticks, then checks what the layer, the store, the played
// sounds and the rendered image show. A test opens a scene, taps tiles through the fixture, waits
// in onlyPanel for the result panel and reads its labels and numbers. The store carries the best
// score and the first-visit flag from one scene to the next, so tests seed it before opening the
// scene they judge. One test enters through the menu, and the last sends text commands to the
// headless driver.
constexpr Color3B kPurple{135, 40, 175}, kRed{229, 50, 50}, kBlack{0, 0, 0};

class ArcadeTest : public ModeFixture {
protected:
    // The panel is recognised by its z order of 800 alone, so another direct child of the layer at
    // that order would be taken for it if it came first.
    Node& helpPanel() const {
        for (const auto& child : layer().children())
            if (child->zOrder() == 800) return *child;
        throw std::logic_error("no help panel");
    }
    // White in the start row, more than 100 from every tile of a still board.
    void tapWrongOnTheStillBoard() { tap(600, 100); }
    // ASSERT_TRUE leaves only this helper when a tile is not there to tap; the calling test goes
    // on and fails at its own checks.
    void tapVisibleTiles(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(tapLowestDarkTileIfShown());
    }
    // Ticks one frame at a time and stops at the frame that brings a panel, so a caller can count
    // delays from that moment. After 300 ticks without one, or with two panels, it throws rather
    // than returning a wrong node.
    Node& onlyPanel() {
        for (int i = 0; i < 300 && panels().empty(); ++i) ticks(1);
        if (panels().size() != 1) throw std::logic_error("not one panel");
        return *panels().front();
    }
    // The panel's numbers: the score is the large one, the best the small one.
    Node* number(Node& panel, float scale) const {
        // The scale is compared exactly, which works because callers pass the same float literals,
        // 1.3f and 0.45f. A number still being scaled by its own action would not be found,
        // whereas scaling the whole panel does not matter.
        for (const auto& child : panel.children())
            if (std::string(child->kind()) == "atlas" && child->scale() == scale) return child.get();
        return nullptr;
    }
};

TEST_F(ArcadeTest, TheHelpPanelShowsOnTheFirstVisitOnly) {
    open(Arcade::scene());
    EXPECT_TRUE(helpPanel().isVisible());
    EXPECT_NE(find(helpPanel(), "label", "Tile's speed is faster and faster, Do not miss one."), nullptr);
    // The flag is stored by opening the scene, before any tap, so a player who leaves at once has
    // still had the first visit.
    EXPECT_EQ(store->readAsText("beginnerMode2_v4_12"), "false");
    tapLowestDarkTileIfShown();
    EXPECT_FALSE(helpPanel().isVisible());

    open(Arcade::scene());
    ticks(1);
    EXPECT_FALSE(helpPanel().isVisible());
}

TEST_F(ArcadeTest, AMissShowsThePurplePanelWithTheScoreAndTheBest) {
    // Three taps stay below the stored 9, so the run sets no record and the best line remains on
    // the panel.
    watched().writeInt("bestNumMode2", 9);
    open(Arcade::scene());
    tapVisibleTiles(3);
    Node& panel = onlyPanel();
    ticks(30);  // scaled in

    EXPECT_EQ(panel.color(), kPurple);
    EXPECT_EQ(panel.scale(), 1);
    Node* score = number(panel, 1.3f);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->text(), "3");
    EXPECT_EQ(score->position(), Vec2(W / 2, H / 2 + 150));
    EXPECT_EQ(score->image(), "img_num_2.png");
    EXPECT_EQ(score->color(), colors::white);
    Node* best = number(panel, 0.45f);
    EXPECT_EQ(best->text(), "9");
    EXPECT_EQ(best->position(), Vec2(W / 2 + 60, H / 2 + 40));
    Node* bestText = find(panel, "label", "best:");
    ASSERT_NE(bestText, nullptr);
    EXPECT_EQ(bestText->position(), Vec2(W / 2 - 80, H / 2 + 40));
    auto* title = static_cast<Label*>(find(panel, "label", "Arcade Mode"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize(), 70);
    for (const char* button : {"button_again.png", "button_share.png", "button_main.png", "button_rate2.png"})
        EXPECT_NE(findImage(panel, button), nullptr) << button;

    const Image image = shot("arcade-win");
    // A corner pixel shows that the scaled-in panel covers the window right to its edge.
    EXPECT_EQ(pixelAt(image, 20, 20), (Color4B{135, 40, 175, 255}));
}

TEST_F(ArcadeTest, AWrongTapBeforeTheFirstCorrectTapLosesWithNothing) {
    open(Arcade::scene());
    ASSERT_TRUE(helpPanel().isVisible());
    // Forgets the writes made while opening, so that what is counted below comes from the losing
    // tap onwards.
    watched().written.clear();
    tapWrongOnTheStillBoard();
    Node& panel = onlyPanel();
    ticks(30);

    EXPECT_EQ(panel.color(), kRed);
    EXPECT_FALSE(helpPanel().isVisible());
    Node* score = number(panel, 1.3f);
    EXPECT_EQ(score->text(), "0");
    EXPECT_EQ(score->color(), kBlack);
    EXPECT_EQ(number(panel, 0.45f)->text(), "0");
    EXPECT_TRUE(number(panel, 0.45f)->isVisible());
    EXPECT_NE(find(panel, "label", "Arcade Mode"), nullptr);
    EXPECT_EQ(watched().written.count("bestNumMode2"), 0u);
    // A score of 0 does not beat the default best of 0, so the key is not even created.
    EXPECT_EQ(store->readAsText("bestNumMode2"), std::nullopt);
    shot("arcade-gameover");
}

struct RecordCase {
    const char* name;
    // Each case scores 3, so a stored 3 is the tie and a stored 2 is beaten by one.
    int storedBest;
    bool isRecord;
};

class Record : public ArcadeTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(Record, OnlyAScoreAboveTheBestIsStored) {
    watched().writeInt("bestNumMode2", GetParam().storedBest);
    // The seeding write went through the watched store too; left in the list, it would count as a
    // stored record in the tie case.
    watched().written.clear();
    open(Arcade::scene());
    tapVisibleTiles(3);
    Node& panel = onlyPanel();
    Node* best = number(panel, 0.45f);
    Node* bestText = find(panel, "label", "best:");

    EXPECT_EQ(watched().written.count("bestNumMode2"), GetParam().isRecord ? 1u : 0u);
    // Both cases end at 3: the tie keeps the old value and the beaten best of 2 is replaced.
    EXPECT_EQ(store->readInt("bestNumMode2", -1), 3);
    EXPECT_EQ(best->isVisible(), !GetParam().isRecord);
    EXPECT_EQ(bestText->isVisible(), !GetParam().isRecord);
    // With a new record the old best is still set as text, but hidden, so visibility has to be
    // checked apart from the text.
    EXPECT_EQ(best->text(), std::to_string(GetParam().storedBest));

    // Empties the list of sounds, so only those played after the panel appeared are counted below.
    audio.takePlayed();
    // onlyPanel returned on the very tick the panel came, so 29 ticks are one short of the badge's
    // half second and the next tick completes it.
    ticks(29);
    EXPECT_EQ(findImage(layer(), "newBest.png"), nullptr);
    ticks(1);  // half a second after the panel
    Node* badge = findImage(layer(), "newBest.png");
    EXPECT_EQ(badge != nullptr, GetParam().isRecord);
    if (badge) {
        EXPECT_EQ(badge->position(), Vec2(W / 2, H / 2 + 40));
    }
    ticks(30);
    const auto played = audio.takePlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "newBest.wav"), GetParam().isRecord ? 1 : 0);
    if (GetParam().isRecord) shot("arcade-new-best");
}

INSTANTIATE_TEST_SUITE_P(Best, Record,
                         ::testing::Values(RecordCase{"tie", 3, false}, RecordCase{"beaten", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcadeTest, ChineseTextsThroughout) {
    system::setLanguageOverride("zh");
    open(Arcade::scene());
    EXPECT_EQ(layer().childByTag(22)->text(), "开始");
    EXPECT_NE(find(helpPanel(), "label", "不要踩到白块儿噢!"), nullptr);
    auto* line = static_cast<Label*>(find(helpPanel(), "label", "不要漏掉任何一个黑块儿,速度会越来越快."));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->fontSize(), 34);
    shot("arcade-zh-board");

    tapWrongOnTheStillBoard();
    Node& panel = onlyPanel();
    ticks(30);
    expectChinesePanel(panel, "街机模式");
    shot("arcade-zh-gameover");
}

TEST_F(ArcadeTest, TheBoardDrawsWithItsRowLinesAndScrolls) {
    open(Arcade::scene());
    Image still = shot("arcade-still");
    Node* first = lowestDarkTile();
    const Vec2 middle = centreOf(*first);
    EXPECT_EQ(pixelAt(still, 20, 20), (Color4B{255, 255, 0, 255}));
    EXPECT_EQ(pixelAt(still, static_cast<int>(middle.x), static_cast<int>(middle.y) - 60), (Color4B{30, 30, 30, 255}));

    tap(middle);
    playFor(45);
    Image moving = shot("arcade-scrolling");
    Node* tile = lowestDarkTile();
    // The row line along the tile's bottom edge crosses the white cells of its row.
    const int whiteX = tile->x() < W / 2 ? 600 : 40;
    const int lineY = static_cast<int>(tile->y()) + 1;
    const Color4B onLine = pixelAt(moving, whiteX, lineY);
    // The line is only required to be darker than 160, while the pixel 40 units higher must be
    // pure white, which proves a thin line and not a dark cell.
    EXPECT_LT(onLine.r, 160);
    EXPECT_EQ(pixelAt(moving, whiteX, lineY + 40), (Color4B{255, 255, 255, 255}));
}

TEST_F(ArcadeTest, PlaysFromTheMenusArcadeCellAndReturnsToTheGrid) {
    // The entry the game's launcher table gives the Arcade cell.
    Launcher launcher = Launcher::standard();
    launcher.set(ModeCell::Arcade, {&Arcade::scene, Transition::moveInFromRight(0.3f), nullptr});
    watched().writeBool("isLogoOn", false);
    open(StartLayer::scene(launcher));
    tap(W / 2, 0.38f * H);  // the start button slides to the mode grid
    ticks(20);
    const ModeCellLook& arcade = lookOf(ModeCell::Arcade);
    // Aims at the middle of the cell: three columns share the width, and seven rows share the
    // height above the lowest 100 units. Column 1, for example, is centred at W / 2.
    tap((static_cast<float>(arcade.column) + 0.5f) * W / 3,
        100 + (static_cast<float>(arcade.row) + 0.5f) * (H - 100) / 7);
    // The slide of 0.3 s takes 18 ticks, so after 20 the Arcade layer is the running one.
    ticks(20);
    ASSERT_NE(dynamic_cast<Arcade*>(&layer()), nullptr);

    tapVisibleTiles(2);
    onlyPanel();
    ticks(30);
    tap(320, 288);  // the main-menu button
    ticks(20);
    auto* menu = dynamic_cast<StartLayer*>(&layer());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->currentPage(), 2);
    EXPECT_EQ(store->readInt("bestNumMode2", 0), 2);
}

// The game as the headless host runs it, with Arcade as its first scene (the menu will open it
// from its Arcade cell).
class ArcadeFirst : public Application {
public:
    bool launched() override {
        Director::instance().runWithScene(Arcade::scene().get());
        return true;
    }
    void enteredBackground() override {}
    void willEnterForeground() override {}
};

TEST_F(ArcadeTest, ALongScriptedRunThroughTheHeadlessDriverEndsByAMiss) {
    ArcadeFirst game;
    ASSERT_TRUE(game.launched());
    Driver driver(game, audio, *renderer, watched());
    std::ostringstream err;
    int line = 0;
    // Each command gets a fresh output stream, so the returned text is that command's alone, while
    // errors gather in one stream that is checked at the very end.
    auto run = [&](const std::string& command) {
        std::ostringstream out;
        driver.execute(command, ++line, out, err);
        return out.str();
    };

    int taps = 0;
    // Taps at most once per tick, and only when the lowest dark tile's centre is on screen. The
    // limit of 8000 ticks ends the loop if the board stops giving tiles.
    for (int t = 0; t < 8000 && taps < 250; ++t) {
        if (Node* tile = lowestDarkTile(); tile && centreOf(*tile).y < H) {
            const Vec2 at = centreOf(*tile);
            run("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
            ++taps;
        }
        run("tick 1");
        ASSERT_EQ(rows().size(), 7u);
    }
    ASSERT_EQ(taps, 250);
    ASSERT_TRUE(layer().isTouchEnabled()) << "the scripted player missed a tile";

    // Reading the sounds also empties the list; the notes of the 250 taps are dropped here, so the
    // miss must be the only sound left.
    run("sounds");
    // With no more taps the board scrolls on by itself until a tile is missed and the panel is up.
    run("tick 150");
    EXPECT_EQ(run("sounds"), "[\"error_piano.m4a\"]\n");
    EXPECT_EQ(run("store bestNumMode2"), "250\n");
    const std::string dump = run("dump");
    EXPECT_NE(dump.find("\"colour\":[135,40,175]"), std::string::npos);
    EXPECT_NE(dump.find("\"text\":\"250\""), std::string::npos);
    run("shot " + (data / "end.png").string());
    EXPECT_TRUE(std::filesystem::exists(data / "end.png"));

    // Again: a fresh Arcade board, at the first speed and with no score.
    run("tap 320 428");
    run("tick 30");
    ASSERT_NE(dynamic_cast<Arcade*>(&layer()), nullptr);
    EXPECT_EQ(rows().size(), 7u);
    EXPECT_NE(find(layer(), "label", "0"), nullptr);
    Node* first = lowestDarkTile();
    const float y = first->y();
    run("tap " + std::to_string(centreOf(*first).x) + " " + std::to_string(centreOf(*first).y));
    run("tick 1");
    // The first step after the first tap is exactly 15 units down; a speed kept from the 250-tile
    // run would give another step.
    EXPECT_EQ(first->y(), y - 15);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
