// Frozen played through: seven iced tiles, one in each range of rows, that take a tap to break
// before they count, and the icy winning panel with its record.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "framework/Board.h"
#include "framework/Random.h"
#include "modes/frozen/Frozen.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

constexpr Color3B kBlack{0, 0, 0}, kRed{229, 50, 50};

// Where the iced tiles may lie, counting the first dark row as row 0: [from, to) of each.
constexpr std::pair<int, int> kIceRanges[] = {{1, 3}, {3, 11}, {11, 19}, {19, 27}, {27, 35}, {35, 43}, {43, 50}};

// Opens up the board, the note cursor and the clock, so tests can find the tiles to tap and
// compare state that the screen does not show.
class FrozenProbe : public Frozen {
public:
    static Ptr<Scene> scene() { return sceneWith<FrozenProbe>(); }
    using Frozen::_board;
    using Frozen::_noteCursor;
    using Frozen::_clock;

protected:
    Ptr<Scene> freshScene() const override { return scene(); }
};

class FrozenTest : public ModeFixture {
protected:
    FrozenProbe& start() {
        show(FrozenProbe::scene());
        return dynamic_cast<FrozenProbe&>(layer());
    }
    static Board& board(const FrozenProbe& game) { return *game._board; }

    // Special is the kind that marks an iced tile here. The board's order is kept, so the first
    // result is the lowest and the i-th can be held against the i-th range.
    static std::vector<Tile*> icedTiles(const FrozenProbe& game) {
        std::vector<Tile*> out;
        for (const auto& t : board(game).tiles())
            if (t->kind() == TileKind::Special) out.push_back(t.get());
        return out;
    }
    // The lowest tile still to tap, iced or not.
    static Tile* nextTile(const FrozenProbe& game) {
        // Relies on the board listing its tiles from the bottom up. An iced tile is accepted by
        // its kind, and once broken it is found again, so asking after every tap gives the same
        // tile twice.
        for (const auto& t : board(game).tiles())
            if (t->isLive() || t->kind() == TileKind::Special) return t.get();
        return nullptr;
    }
    void tapCentre(const Tile& tile) { tap(centreOf(tile.node())); }
    // Correct taps up to the first iced tile, which then rests in the current row.
    Tile& firstIceInTheCurrentRow(FrozenProbe& game) {
        Tile& ice = *icedTiles(game).front();
        // The first iced tile is one or two rows above the first dark one, so one or two taps
        // bring it down. Twelve ticks after each let the board finish its step.
        while (nextTile(game) != &ice) {
            tapCentre(*nextTile(game));
            ticks(12);
        }
        // Drops the notes of those taps, so callers hear just what their own touches play.
        played();
        return ice;
    }
    // Every tile to the end, iced ones twice.
    void playTheRun(FrozenProbe& game) {
        // 50 tiles and a second tap for each of the 7 iced ones make 57. The loop also ends when
        // touch goes off, because nextTile may then have nothing to return and its result is
        // dereferenced.
        for (int i = 0; i < 57 && game.isTouchEnabled(); ++i) {
            tapCentre(*nextTile(game));
            ticks(12);
        }
    }
    Node& panelShown() {
        for (int i = 0; i < 200 && panels().empty(); ++i) ticks(1);
        // Throws because GoogleTest's ASSERT macros cannot be used in a function that returns a
        // value.
        if (panels().size() != 1) throw std::logic_error("not one panel");
        return *panels().front();
    }
    std::vector<Node*> bursts() const {
        // A burst is recognised by its text, which holds the name of its particle file.
        return GameFixture::find(&layer(), [](Node* n) { return n->text() == "bombParticleIce.plist"; });
    }
};

TEST_F(FrozenTest, SevenIcedTilesOneInEachRangeOfRowsAndNeverTheFirst) {
    for (long seed = 1; seed <= 25; ++seed) {
        // Adds the seed to any failure message below, so a bad layout can be produced again.
        SCOPED_TRACE(seed);
        system::setSeedOverride(seed);
        system::seedFromClock();
        FrozenProbe& game = start();
        const auto iced = icedTiles(game);
        ASSERT_EQ(iced.size(), 7u);
        for (std::size_t i = 0; i < iced.size(); ++i) {
            // The board's row numbers are one higher than the table's, which counts the first dark
            // row as 0.
            const int row = iced[i]->row() - 1;
            EXPECT_GE(row, kIceRanges[i].first) << i;
            EXPECT_LT(row, kIceRanges[i].second) << i;
            EXPECT_EQ(iced[i]->node().tag(), 9);
            ASSERT_EQ(iced[i]->node().children().size(), 1u);
            const Node& ice = *iced[i]->node().children().front();
            EXPECT_EQ(ice.image(), "IceBlock.png");
            // An eighth of the window is half a tile, 80 by 142, so the ice is centred on its
            // tile.
            EXPECT_EQ(ice.position(), Vec2(W / 8, H / 8));
            EXPECT_EQ(ice.zOrder(), 1);
            EXPECT_EQ(ice.scaleX(), 1);
            EXPECT_EQ(ice.scaleY(), 1);
        }
        EXPECT_EQ(board(game).tiles().front()->kind(), TileKind::Dark);
    }
}

TEST_F(FrozenTest, TheIceRowsAreDrawnBeforeTheColumns) {
    system::setSeedOverride(3);
    system::seedFromClock();
    // The value is not needed, but the draw moves the generator on, as the game's own first draw
    // does.
    getRandomNumber(0, 11);  // the song
    std::vector<int> iceRows;
    // The table counts rows from 0, so 1 is added to match the board's numbers. A range's end is
    // exclusive: {1, 3} gives row 2 or 3.
    for (auto [from, to] : kIceRanges) iceRows.push_back(getRandomNumber(from, to) + 1);
    std::vector<int> columns;
    // One column for each of the 50 rows, iced rows included, drawn from bottom to top after all
    // the ice rows.
    for (int r = 0; r < 50; ++r) columns.push_back(getRandomNumber(0, 4));

    // Back to the start of seed 3, so the game repeats the sequence just recorded. Changing the
    // order of its draws would change the board a seed gives.
    system::seedFromClock();
    FrozenProbe& game = start();
    std::vector<int> icedRows, laidColumns;
    for (Tile* t : icedTiles(game)) icedRows.push_back(t->row());
    // Without the start row and the finish, the 50 tiles to tap remain, dark and iced together.
    for (const auto& t : board(game).tiles())
        if (t->kind() != TileKind::StartRow && t->kind() != TileKind::Finish) laidColumns.push_back(t->column());
    EXPECT_EQ(icedRows, iceRows);
    EXPECT_EQ(laidColumns, columns);
}

struct SoundCase {
    const char* name;
    int soundMode;
    enum { Note, Click, Silence } countingTap;  // what the tap that counts plays
};

class IceInEverySoundMode : public FrozenTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(IceInEverySoundMode, TheFirstTapBreaksTheIceWithABurstAndTheSecondCounts) {
    watched().writeInt("soundMode", GetParam().soundMode);
    FrozenProbe& game = start();
    Tile& ice = firstIceInTheCurrentRow(game);
    // Taken before the first tap, which must leave all three as they are; the second must add one
    // to the score and to the rows advanced.
    const int score = game.run().score(), cursor = game._noteCursor, advanced = board(game).advanced();
    const Vec2 at = ice.node().position();

    tapCentre(ice);
    // The whole list is compared, so no note may sound along with the break. It is the same in all
    // three modes, even the one where the counting tap is silent.
    EXPECT_EQ(played(), std::vector<std::string>{"broken.wav"});
    // Breaking turns tag 9 into 0, that of an ordinary untapped tile, and the next tap then turns
    // it into 1.
    EXPECT_EQ(ice.node().tag(), 0);
    EXPECT_TRUE(ice.node().children().empty()) << "the ice is gone";
    EXPECT_EQ(game.run().score(), score);
    EXPECT_EQ(game._noteCursor, cursor) << "no note";
    EXPECT_EQ(board(game).advanced(), advanced);
    const auto burst = bursts();
    ASSERT_EQ(burst.size(), 1u);
    EXPECT_EQ(burst[0]->parent(), &layer());
    EXPECT_EQ(burst[0]->zOrder(), 11);
    EXPECT_EQ(burst[0]->position(), centreOf(ice.node()));
    EXPECT_FLOAT_EQ(burst[0]->scale(), 1.8f);
    if (GetParam().soundMode == 1) shot("frozen-burst");
    // The same wait that lets the board step after a correct tap, so a wrongly started step would
    // show in the position.
    ticks(12);
    EXPECT_EQ(ice.node().position(), at) << "the board stays where it is";

    tapCentre(ice);
    const auto sounds = played();
    switch (GetParam().countingTap) {
        case SoundCase::Note:
            ASSERT_EQ(sounds.size(), 1u);
            // The note depends on the song drawn, so its exact name is left open; any mp3 other
            // than the click will do.
            EXPECT_TRUE(sounds[0].ends_with(".mp3") && sounds[0] != "click.mp3") << sounds[0];
            break;
        case SoundCase::Click: EXPECT_EQ(sounds, std::vector<std::string>{"click.mp3"}); break;
        case SoundCase::Silence: EXPECT_TRUE(sounds.empty()); break;
    }
    EXPECT_EQ(ice.node().tag(), 1);
    EXPECT_EQ(game.run().score(), score + 1);
    EXPECT_EQ(board(game).advanced(), advanced + 1);
    ticks(300);
    EXPECT_TRUE(bursts().empty()) << "the burst goes once it has finished";
}

INSTANTIATE_TEST_SUITE_P(
    SoundModes, IceInEverySoundMode,
    ::testing::Values(SoundCase{"piano", 1, SoundCase::Note}, SoundCase{"click", 2, SoundCase::Click},
                      SoundCase{"off", 3, SoundCase::Silence}),
    [](const auto& info) { return std::string(info.param.name); });

// A touch near an iced tile that rests in column 0 of the current row (from y = 284 to 568).
struct NearIceCase {
    const char* name;
    Vec2 at;
    enum { Breaks, Nothing, Loses } outcome;
};

class NearIce : public FrozenTest, public ::testing::WithParamInterface<NearIceCase> {};

TEST_P(NearIce, OnlyTheCurrentRowsBandFindsAnIcedTile) {
    FrozenProbe& game = start();
    Tile& ice = firstIceInTheCurrentRow(game);
    // Puts the ice at x 0 to 160, so the fixed touch points in the table mean the same whatever
    // column was drawn.
    board(game).moveTo(ice, 0, ice.row());
    // Out of the way of every window the touches could reach.
    for (const auto& t : board(game).tiles())
        if (t.get() != &ice && board(game).rowOnScreen(*t) == 2) board(game).moveTo(*t, 3, t->row());
    const int score = game.run().score();

    tap(GetParam().at);
    const auto sounds = played();
    EXPECT_EQ(ice.node().tag(), GetParam().outcome == NearIceCase::Breaks ? 0 : 9);
    // Compares two truths: the break sound is heard alone when the touch should break the ice, and
    // not otherwise.
    EXPECT_EQ(sounds == std::vector<std::string>{"broken.wav"}, GetParam().outcome == NearIceCase::Breaks);
    EXPECT_EQ(errorTile()->isVisible(), GetParam().outcome == NearIceCase::Loses);
    EXPECT_EQ(game.isTouchEnabled(), GetParam().outcome != NearIceCase::Loses);
    EXPECT_EQ(game.run().score(), score);
}

// The margin of 150 is measured from the tile's edges. A touch at y 139 is 145 below the row and
// breaks the ice; y 129 is 155 below and does nothing. At x 300 it is 140 to the right and still
// breaks it, but x 500 is 340 away and loses, unless it lies close to the row's edge, as at y 304.
INSTANTIATE_TEST_SUITE_P(
    Touches, NearIce,
    ::testing::Values(NearIceCase{"onTheIce", {80, 400}, NearIceCase::Breaks},
                      NearIceCase{"within150BelowTheRow", {80, 284 - 145}, NearIceCase::Breaks},
                      NearIceCase{"moreThan150BelowTheRow", {80, 284 - 155}, NearIceCase::Nothing},
                      NearIceCase{"whiteBesideWithin150", {300, 400}, NearIceCase::Breaks},
                      NearIceCase{"whiteFartherThan150InsideTheRow", {500, 400}, NearIceCase::Loses},
                      NearIceCase{"whiteFartherThan150NearTheRowsEdge", {500, 284 + 20}, NearIceCase::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrozenTest, TheWinningPanelIsIceOnBlackAndTheLowerTimeIsStored) {
    watched().writeFloat("bestTime", 1);  // Classic's record is not Frozen's
    FrozenProbe& game = start();
    playTheRun(game);
    // 57 taps give 50, since breaking the ice does not score.
    EXPECT_EQ(game.run().score(), 50);
    Node& panel = panelShown();
    ticks(30);

    EXPECT_EQ(panel.color(), kBlack);
    const Node& ice = *panel.children().front();
    EXPECT_EQ(ice.image(), "IceBlockBig.png");
    EXPECT_EQ(ice.zOrder(), 1);
    EXPECT_EQ(ice.position(), Vec2(W / 2, H / 2));
    EXPECT_EQ(ice.scaleX(), 2);
    EXPECT_EQ(ice.scaleY(), 2);
    EXPECT_NE(find(panel, "label", "Frozen Mode"), nullptr);
    // Equal to the last digit although many ticks have passed since the end, so the clock must
    // stand still once the run is won.
    EXPECT_EQ(store->readFloat("bestTimeMode15", -1), game._clock.elapsed);
    EXPECT_EQ(store->readFloat("bestTime", -1), 1);
    shot("frozen-win");
}

TEST_F(FrozenTest, AWrongTapShowsClassicsRedPanelWithoutIce) {
    FrozenProbe& game = start();
    const Tile& first = *nextTile(game);
    // Taps the far side of the current row: a tile in column 0 or 1 ends at x 320 at most, 240
    // from the tap at 560, and one in column 2 or 3 starts at 320 or later, 240 from the tap at
    // 80.
    tap(first.column() < 2 ? 560 : 80, 400);
    Node& panel = panelShown();
    EXPECT_EQ(panel.color(), kRed);
    EXPECT_EQ(findImage(panel, "IceBlockBig.png"), nullptr);
    EXPECT_NE(findImage(panel, "lose.png"), nullptr);
    EXPECT_NE(find(panel, "label", "Frozen Mode"), nullptr);
    // A loss must not write the key at all, which a check of its value alone could not show.
    EXPECT_EQ(watched().written.count("bestTimeMode15"), 0u);
}

struct HelpCase {
    const char* name;
    const char* language;
    const char* line;
    float size;
    const char* title;
    float titleSize;
};

class FrozenTexts : public FrozenTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(FrozenTexts, TheHelpAndTheTitleInEachLanguage) {
    // Set before the scene is built, as the help text is already in place when the scene opens.
    system::setLanguageOverride(std::string(GetParam().language));
    FrozenProbe& game = start();
    Node* help = nullptr;
    for (const auto& child : layer().children())
        if (child->zOrder() == 800) help = child.get();
    ASSERT_NE(help, nullptr);
    // The search is by exact text, so finding the label proves the wording. The cast is unchecked
    // and relies on having asked for the kind "label".
    auto* line = static_cast<Label*>(find(*help, "label", GetParam().line));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->fontSize(), GetParam().size);
    shot(std::string("frozen-") + GetParam().language + "-board");

    // The title is on the result panel, so the whole run has to be won before it can be checked.
    playTheRun(game);
    Node& panel = panelShown();
    ticks(30);
    auto* title = static_cast<Label*>(find(panel, "label", GetParam().title));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize(), GetParam().titleSize);
    shot(std::string("frozen-") + GetParam().language + "-win");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, FrozenTexts,
    ::testing::Values(
        HelpCase{"english", "en", "Break the ice and get 50 tiles as soon as possible.", 29, "Frozen Mode", 70},
        HelpCase{"chinese", "zh", "敲碎冰块并快速完成50个块儿.", 35, "冰封模式", 100}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
