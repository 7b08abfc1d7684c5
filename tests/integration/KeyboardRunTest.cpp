// Keyboard play through the headless driver's key and keyup commands: a key is judged as a
// finger would be, so these runs press keys where the dump says the tiles are and read the
// same results a tap gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "framework/KeyColumns.h"
#include "framework/StoredKeys.h"
#include "menu/StartLayer.h"
#include "modes/classic/Classic.h"
#include "modes/flappy/Flappy.h"
#include "tests/integration/DriverRun.h"

using namespace engine;

namespace {

constexpr const char* kColumnKeys[] = {"D", "F", "J", "K"};

struct DumpedRect {
    int tag, z;
    Rect box;  // in its parent
    Color3B colour;
};

class KeyboardRun : public DriverRun {
protected:
    // The solid-colour rectangles of a dump, of one size.
    static std::vector<DumpedRect> rects(const std::string& dump, float width, float height) {
        static const std::regex rect(
            R"re("kind":"color","tag":(-?\d+),"z":(-?\d+),"x":([-+0-9.e]+),"y":([-+0-9.e]+),"width":([+0-9.e]+),"height":([+0-9.e]+),[^{]*?"colour":\[(\d+),(\d+),(\d+)\])re");
        std::vector<DumpedRect> out;
        for (std::sregex_iterator it(dump.begin(), dump.end(), rect), end; it != end; ++it) {
            const auto& m = *it;
            if (std::abs(std::stof(m[5]) - width) > 0.01f || std::abs(std::stof(m[6]) - height) > 0.01f) continue;
            out.push_back({std::stoi(m[1]), std::stoi(m[2]), {std::stof(m[3]), std::stof(m[4]), width, height},
                           {static_cast<std::uint8_t>(std::stoi(m[7])), static_cast<std::uint8_t>(std::stoi(m[8])),
                            static_cast<std::uint8_t>(std::stoi(m[9]))}});
        }
        return out;
    }
    static int countColoured(const std::vector<DumpedRect>& all, Color3B colour) {
        int n = 0;
        for (const DumpedRect& r : all) n += r.colour == colour;
        return n;
    }
    // The live tiles (tag 0) of the lowest row among them (the leftmost, on a board that
    // travels left).
    static std::vector<DumpedRect> lowestLive(const std::vector<DumpedRect>& all, bool sideways = false) {
        auto along = [&](const DumpedRect& r) { return sideways ? r.box.minX() : r.box.minY(); };
        std::vector<DumpedRect> row;
        for (const DumpedRect& r : all) {
            if (r.tag != 0) continue;
            if (!row.empty() && along(r) < along(row.front())) row.clear();
            if (row.empty() || along(r) == along(row.front())) row.push_back(r);
        }
        return row;
    }

    // A key down and, a tick later, up.
    // A key ("D"), or a pad's button ("pad x").
    void press(const std::string& key) {
        const bool pad = key.rfind("pad ", 0) == 0;
        run(pad ? key : "key " + key);
        run("tick 1");
        run(pad ? "padup " + key.substr(4) : "keyup " + key);
    }
    // How many effects played since the last ask.
    int soundsPlayed() {
        const std::string list = run("sounds");
        return list == "[]\n" ? 0 : static_cast<int>(std::count(list.begin(), list.end(), ',')) + 1;
    }
    static bool playing() { return static_cast<Layer*>(runningLayer())->isTouchEnabled(); }
    static bool losingPanelShows(const std::string& dump) { return dump.find("\"image\":\"lose.png\"") != std::string::npos; }
    static const StartLayer* menu() { return dynamic_cast<const StartLayer*>(runningLayer()); }

    // The menu's title page after the splash, then one key there.
    void onTheTitlePagePress(const std::string& key) {
        ASSERT_TRUE(app.launched());
        driver = std::make_unique<Driver>(app, audio, *renderer, *store);
        run("tick 80");
        press(key);
        run("tick 25");
    }
    // Whether the menu's highlight frames `box` (of the menu layer).
    static bool highlightFrames(const Rect& box) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& bar : menu()->highlight().frame()->children()) {
            const Rect b = bar->boundingBox();
            x0 = std::min(x0, b.minX()), y0 = std::min(y0, b.minY()), x1 = std::max(x1, b.maxX()), y1 = std::max(y1, b.maxY());
        }
        auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
        return menu()->highlight().isShown() && near(x0, box.minX()) && near(y0, box.minY()) && near(x1, box.maxX()) &&
               near(y1, box.maxY());
    }

    static constexpr Color3B kGrey{150, 150, 150};
    static constexpr Vec2 kClassicCell{107, 1062};
};

// --- the column keys ---

struct KeySet {
    const char* name;
    std::vector<std::string> keys;  // left to right
};
void PrintTo(const KeySet& c, std::ostream* os) { *os << c.name; }

class ClassicKeys : public KeyboardRun, public ::testing::WithParamInterface<KeySet> {};

TEST_P(ClassicKeys, TheKeyOfTheCurrentTilesColumnScoresItRowAfterRow) {
    openFromTheGrid(kClassicCell.x, kClassicCell.y);
    run("sounds");
    for (int tap = 1; tap <= 6; ++tap) {
        const auto tiles = rects(run("dump"), 160, 284);
        const auto row = lowestLive(tiles);
        ASSERT_EQ(row.size(), 1u) << "tap " << tap;
        ASSERT_EQ(row.front().box.minY(), 284) << "at rest in the current row";
        press(GetParam().keys[static_cast<std::size_t>(row.front().box.minX() / 160)]);
        run("tick 12");
        EXPECT_EQ(countColoured(rects(run("dump"), 160, 284), kGrey), tap);
    }
    EXPECT_TRUE(playing());
    EXPECT_EQ(soundsPlayed(), 6) << "a note a tile";
}

INSTANTIATE_TEST_SUITE_P(Keys, ClassicKeys,
                         ::testing::Values(KeySet{"home_row", {"D", "F", "J", "K"}},
                                           KeySet{"digits", {"1", "2", "3", "4"}},
                                           KeySet{"pad", {"pad leftshoulder", "pad x", "pad y", "pad rightshoulder"}}));

TEST_F(KeyboardRun, InClassicAColumnKeyIsJudgedAsAFingerInThatColumnsMiddle) {
    struct Case {
        int offset;  // from the dark tile's column
        bool scores;
    };
    // The tolerance beside a tile reaches the middle of the next column; two columns off is
    // a tap on white well inside the current row.
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.offset);
        openFromTheGrid(kClassicCell.x, kClassicCell.y);
        const auto row = lowestLive(rects(run("dump"), 160, 284));
        ASSERT_EQ(row.size(), 1u);
        const int column = static_cast<int>(row.front().box.minX() / 160);
        const int pressed = c.offset == 1 ? (column == 3 ? 2 : column + 1) : (column + 2) % 4;
        press(kColumnKeys[pressed]);
        run("tick 120");
        const std::string dump = run("dump");
        EXPECT_EQ(countColoured(rects(dump, 160, 284), kGrey), c.scores ? 1 : 0);
        EXPECT_EQ(playing(), c.scores);
        EXPECT_EQ(losingPanelShows(dump), !c.scores);
        run("key Escape");  // back for the next case
        run("tick 40");
    }
}

// Where the screen shows a board's columns: Reverse turns the layer, Side lays the columns
// one above the other, Amazing has six of them.
struct ScreenCase {
    const char* name;
    Vec2 cell;
    Size tile;
    bool sideways;     // the board travels left
    const char* keys;  // left to right on the screen
    // The screen column of a tile whose corner in the layer is at `at`.
    int (*columnOf)(Vec2 at);
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class ScreenOrder : public KeyboardRun, public ::testing::WithParamInterface<ScreenCase> {
protected:
    static int score(const std::string& dump) {
        static const std::regex label(R"re("kind":"label","tag":-1,"z":8[^{}]*"text":"(\d+)")re");
        std::smatch m;
        return std::regex_search(dump, m, label) ? std::stoi(m[1]) : -1;
    }
};

TEST_P(ScreenOrder, TheColumnKeysGoOverTheColumnsAsTheScreenShowsThem) {
    const ScreenCase& c = GetParam();
    openFromTheGrid(c.cell.x, c.cell.y);
    for (int tap = 1; tap <= 8; ++tap) {
        // A player presses for a tile once it shows.
        std::vector<DumpedRect> row;
        for (int wait = 0; wait < 60; ++wait, run("tick 1")) {
            row = lowestLive(rects(run("dump"), c.tile.width, c.tile.height), c.sideways);
            const Rect& b = row.empty() ? Rect() : row.front().box;
            if (!row.empty() && (c.sideways ? b.minX() + b.size.width / 2 < 640 : b.minY() + b.size.height / 2 < 1136))
                break;
        }
        ASSERT_FALSE(row.empty()) << "tap " << tap;
        press(std::string(1, c.keys[c.columnOf(row.front().box.origin)]));
        run("tick 3");
        ASSERT_TRUE(playing()) << "tap " << tap;
        EXPECT_EQ(score(run("dump")), tap);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScreenOrder,
    ::testing::Values(
        ScreenCase{"arcade", {320, 1062}, {160, 284}, false, "DFJK", [](Vec2 at) { return static_cast<int>(at.x / 160); }},
        // Turned half a turn: the layer's last column shows on the left.
        ScreenCase{"reverse", {533, 618}, {160, 284}, false, "DFJK", [](Vec2 at) { return 3 - static_cast<int>(at.x / 160); }},
        // The lanes from the bottom, above the bar.
        ScreenCase{"side", {107, 322}, {160, 259}, true, "DFJK", [](Vec2 at) { return static_cast<int>((at.y - 100) / 259); }},
        ScreenCase{"amazing", {320, 174}, {640.0f / 6, 1136.0f / 6}, false, "SDFJKL",
                   [](Vec2 at) { return static_cast<int>(std::lround(at.x / (640.0f / 6))); }}));

struct RowCase {
    const char* name;
    Vec2 cell;
    const char* keys;  // left to right
    std::size_t tilesInARow;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class SeveralKeys : public KeyboardRun, public ::testing::WithParamInterface<RowCase> {};

TEST_P(SeveralKeys, HeldTogetherTheyScoreTheWholeRowWithOneNote) {
    const RowCase& c = GetParam();
    const std::size_t columns = std::string(c.keys).size();
    const Size tile{640.0f / static_cast<float>(columns), 1136.0f / static_cast<float>(columns)};
    openFromTheGrid(c.cell.x, c.cell.y);
    run("sounds");
    const auto row = lowestLive(rects(run("dump"), tile.width, tile.height));
    ASSERT_EQ(row.size(), c.tilesInARow);
    std::vector<std::string> keys;
    for (const DumpedRect& t : row) keys.emplace_back(1, c.keys[std::lround(t.box.minX() / tile.width)]);
    for (const std::string& key : keys) run("key " + key);
    run("tick 1");
    EXPECT_EQ(countColoured(rects(run("dump"), tile.width, tile.height), kGrey), static_cast<int>(c.tilesInARow));
    EXPECT_EQ(soundsPlayed(), 1) << "one note";

    // Held on, the keys are fingers resting on the board: no more presses, nothing lost.
    run("key " + keys.front());
    run("tick 10");
    EXPECT_TRUE(playing());
    EXPECT_EQ(countColoured(rects(run("dump"), tile.width, tile.height), kGrey), static_cast<int>(c.tilesInARow));
    for (const std::string& key : keys) run("keyup " + key);
}

INSTANTIATE_TEST_SUITE_P(Modes, SeveralKeys,
                         ::testing::Values(RowCase{"double", {320, 470}, "DFJK", 2},
                                           RowCase{"triple", {533, 322}, "SDFJKL", 3}));

TEST_F(KeyboardRun, InBattleAAndJInOneTickServeBothPlayers) {
    openFromTheGrid(533, 470);  // Multiplayer
    run("tick 120");            // the banners in and out
    run("sounds");
    const auto tiles = rects(run("dump"), 160, 156);
    // Each player's target: the live tile in the column next to the start row, and its lane
    // from the bottom of that player's half.
    std::optional<int> lower, upper;
    for (const DumpedRect& t : tiles) {
        if (t.tag != 0) continue;
        if (t.box.minX() == 160 && t.box.minY() < 568) lower = static_cast<int>((t.box.minY() - 100) / 156);
        if (t.box.minX() == 320 && t.box.minY() >= 568) upper = static_cast<int>((t.box.minY() - 568) / 156);
    }
    ASSERT_TRUE(lower && upper);
    run(std::string("key ") + "ASD"[*lower]);
    run(std::string("key ") + "JKL"[*upper]);
    run("tick 1");
    EXPECT_EQ(countColoured(rects(run("dump"), 160, 156), kGrey), 2);
    EXPECT_TRUE(playing());
    EXPECT_EQ(soundsPlayed(), 2) << "a note for each player";
}

TEST_F(KeyboardRun, RunningsArrowsSwipeOneLaneAPressHoweverLongTheKeyIsHeld) {
    openFromTheGrid(533, 766);  // Running
    auto runnerX = [this] {
        for (const DumpedRect& r : rects(run("dump"), 500.0f / 3, 259))
            if (r.colour == Color3B{30, 30, 30}) return r.box.minX();
        return -1.0f;
    };
    const float lane = 500.0f / 3;
    ASSERT_FLOAT_EQ(runnerX(), 70 + lane);
    // Quick, before the first red tile comes down.
    run("key Left");
    run("tick 6");
    EXPECT_FLOAT_EQ(runnerX(), 70);
    run("key Left");  // the system's repeat: the key is still down
    run("keyup Left");
    run("key D");
    run("tick 4");
    run("key Right");
    run("tick 4");
    EXPECT_FLOAT_EQ(runnerX(), 70 + 2 * lane) << "D and Right before D is up: two lanes";
}

TEST_F(KeyboardRun, FlappysSpaceIsAFlap) {
    openFromTheGrid(320, 914);  // Flappy
    const auto* flappy = dynamic_cast<const Flappy*>(runningLayer());
    ASSERT_TRUE(flappy);
    run("sounds");
    press("Space");
    run("tick 5");
    EXPECT_NE(run("sounds").find(".mp3"), std::string::npos) << "the flap's note";
    EXPECT_TRUE(playing());
    EXPECT_EQ(rects(run("dump"), 108, 680).size(), 2u) << "the first pair of pipes comes with the first flap";
}

// --- leaving, again, and the menu ---

TEST_F(KeyboardRun, EscapeLeavesAModeForTheGridBeforeTheFirstTapAndOnItsPanel) {
    for (const bool onThePanel : {false, true}) {
        SCOPED_TRACE(onThePanel);
        openFromTheGrid(kClassicCell.x, kClassicCell.y);
        if (onThePanel) {
            const auto row = lowestLive(rects(run("dump"), 160, 284));
            ASSERT_EQ(row.size(), 1u);
            press(kColumnKeys[(static_cast<int>(row.front().box.minX() / 160) + 2) % 4]);
            run("tick 120");
            ASSERT_TRUE(losingPanelShows(run("dump")));
        }
        run("key Escape");
        run("keyup Escape");
        run("tick 30");
        ASSERT_TRUE(menu());
        EXPECT_EQ(menu()->currentPage(), 2);
        EXPECT_EQ(menu()->logoSplash(), nullptr);
        EXPECT_EQ(run("store pageNum"), "1\n") << "read and reset by the menu";
        press("Escape");  // the grid to the title page, for the next round
        run("tick 30");
        EXPECT_EQ(menu()->currentPage(), 1);
    }
}

TEST_F(KeyboardRun, EnterOnAResultPanelPlaysAgainAndDoesNothingBeforeIt) {
    openFromTheGrid(kClassicCell.x, kClassicCell.y);
    const Node* first = runningLayer();
    const auto row = lowestLive(rects(run("dump"), 160, 284));
    ASSERT_EQ(row.size(), 1u);
    press(kColumnKeys[(static_cast<int>(row.front().box.minX() / 160) + 2) % 4]);
    press("Return");  // the red flash: no panel yet
    run("tick 30");
    EXPECT_EQ(runningLayer(), first);
    run("tick 90");
    ASSERT_TRUE(losingPanelShows(run("dump")));
    press("Return");
    run("tick 30");
    ASSERT_NE(runningLayer(), first);
    EXPECT_TRUE(dynamic_cast<const Classic*>(runningLayer())) << "a fresh Classic";
    EXPECT_FALSE(losingPanelShows(run("dump")));
}

TEST_F(KeyboardRun, TheArrowsMoveAHighlightOverTheGridAndEnterOpensWhatItFrames) {
    onTheTitlePagePress("Return");  // the start button
    ASSERT_EQ(menu()->currentPage(), 2);
    auto frames = [](ModeCell cell) { return highlightFrames(menu()->grid().cell(cell)->boundingBox()); };
    // Come by the keyboard: the highlight is there at once, on Classic.
    EXPECT_TRUE(frames(ModeCell::Classic));
    for (const char* key : {"Down", "Right", "Right", "Right", "Up", "Up", "Left"}) press(key);  // the edges hold it
    EXPECT_TRUE(frames(ModeCell::Arcade));
    press("Down");
    EXPECT_TRUE(frames(ModeCell::Flappy));
    press("Return");
    run("tick 30");
    EXPECT_TRUE(dynamic_cast<const Flappy*>(runningLayer())) << "Flappy opened";
}

TEST_F(KeyboardRun, APadsDpadAndAMoveAndPressOverTheGridAndBGoesBackAsTheArrowsEnterAndEscape) {
    onTheTitlePagePress("pad a");  // the start button
    ASSERT_EQ(menu()->currentPage(), 2);
    for (const char* button : {"pad dpright", "pad dpdown"}) press(button);
    EXPECT_TRUE(highlightFrames(menu()->grid().cell(ModeCell::Flappy)->boundingBox()));
    press("pad a");
    run("tick 30");
    ASSERT_TRUE(dynamic_cast<const Flappy*>(runningLayer())) << "Flappy opened";
    press("pad b");  // before the first flap: back to the grid
    run("tick 30");
    ASSERT_TRUE(menu());
    EXPECT_EQ(menu()->currentPage(), 2);
}

TEST_F(KeyboardRun, TheKeysRowTakesFourFreeKeysForTheColumnsWhichEveryBoardAndItsHelpThenUse) {
    onTheTitlePagePress("Left");  // the settings button
    for (int i = 0; i < static_cast<int>(SettingsRow::Keys); ++i) press("Down");
    Label* row = menu()->settings().keysLabel();
    EXPECT_EQ(row->string(), "Keys: D F J K");
    press("Return");
    EXPECT_EQ(row->string(), "Column 1: press a key");
    // Escape gives up and keeps the keys.
    press("Escape");
    EXPECT_EQ(row->string(), "Keys: D F J K");
    EXPECT_EQ(menu()->currentPage(), 3) << "still on the page";
    press("Return");
    for (const char* key : {"Q", "Up", "Q", "P"}) press(key);
    EXPECT_EQ(row->string(), "Taken! Column 2: press a key");
    for (const char* key : {"W", "1", "E", "R"}) press(key);
    EXPECT_EQ(row->string(), "Keys: Q W E R") << "Up, a second Q, P and a digit refused";
    EXPECT_NE(run("store columnKey1"), "0\n");

    // Classic: the chosen keys press the columns, D presses none, and the help says so.
    press("Escape");
    press("Return");  // the start button
    run("tick 25");
    tapAt({kClassicCell.x, kClassicCell.y});
    run("tick 25");
    EXPECT_TRUE(shows(run("dump"), "Keys: Q W E R"));
    run("sounds");
    const char* chosen[] = {"Q", "W", "E", "R"};
    for (int tap = 1; tap <= 3; ++tap) {
        const auto live = lowestLive(rects(run("dump"), 160, 284));
        ASSERT_EQ(live.size(), 1u);
        const auto column = static_cast<std::size_t>(live.front().box.minX() / 160);
        press(kColumnKeys[column]);  // the old key: nothing
        press(chosen[column]);
        run("tick 12");
        EXPECT_EQ(countColoured(rects(run("dump"), 160, 284), kGrey), tap);
    }
    EXPECT_TRUE(playing());
}

TEST_F(KeyboardRun, StoredColumnKeysThatAreNotFourFreeKeysAreRefusedForTheDefaults) {
    for (const auto& keysStored : {std::vector<std::string>{"Q", "Q", "E", "R"}, {"Q", "W", "Up", "R"}}) {
        for (int i = 0; i < 4; ++i)
            keys::write(keys::columnKey(i + 1), Key::codeOf(keysStored[static_cast<std::size_t>(i)]).value_or(0));
        readColumnKeys();
        EXPECT_EQ(fourColumnKeys(), (FourKeys{"D", "F", "J", "K"})) << keysStored[2];
    }
}

TEST_F(KeyboardRun, OnTheSettingsPageEnterPressesTheFramedRowAndEscapeGoesBackThenQuits) {
    onTheTitlePagePress("Left");  // the settings button
    ASSERT_EQ(menu()->currentPage(), 3);
    EXPECT_TRUE(highlightFrames(menu()->settings().row(SettingsRow::Sound)->boundingBox()));
    press("Space");
    EXPECT_EQ(run("store soundMode"), "2\n");
    for (int i = 0; i < kSettingsRows + 1; ++i) press("Down");  // the last row holds it
    EXPECT_TRUE(highlightFrames(menu()->settings().row(SettingsRow::Back)->boundingBox()));
    press("Return");                             // Back
    run("tick 25");
    EXPECT_EQ(menu()->currentPage(), 1);
    std::ostringstream out, err;
    EXPECT_FALSE(driver->execute("key Escape", ++line, out, err)) << "the title page's Escape ends the game";
}

}  // namespace
