#include "modes/crazy/Crazy.h"

#include "engine/action/Blink.h"
#include "engine/log/Log.h"
#include "framework/Random.h"

using namespace engine;

namespace {
constexpr Color4B kRed{255, 0, 0, 255};
// The row line carries it so that a failure can take it off its tile.
constexpr int kRowLineTag = 11;
}  // namespace

Crazy::Crazy()
    : ScrollingBoardLayer({
          .mode = {.number = 5,
                   .title = {"Crazy Mode", "惊险模式"},
                   .help = {.line2 = {"Do not miss a black tile, watch out for the red one.",
                                      "不要漏掉任何一个黑块，小心危险的红块儿."},
                            .line2SizeEn = 29,
                            .line2SizeZh = 34},
                   .record = RecordKey::count(keys::bestNumMode(5)),
                   .winColour = {38, 147, 140, 255}},
          .speed = 15,
          .speedIncrement = 0.005f,
          .touchTolerance = 100,
          .touchedTile = [this](Tile& tile, Vec2 p) { return touchedRedOrNot(tile, p); },
      }) {}

void Crazy::CreateTiles() {
    // Drawn before the rows: a seed gives the same board.
    const int second = getRandomNumber(0, 2);
    log::write("--Red %d --", second);
    ScrollingBoardLayer::CreateTiles();
    // Never the first row, which carries "Start".
    turnRed(*board().tiles()[static_cast<std::size_t>(1 + second)]);
}

Tile& Crazy::fillRow(int row, float along) {
    Tile& tile = ScrollingBoardLayer::fillRow(row, along);
    tile.node().children().back()->setTag(kRowLineTag);
    return tile;
}

void Crazy::turnRed(Tile& tile) {
    board().setKind(tile, TileKind::Special);
    tile.node().setColor(kRed.rgb());
}

void Crazy::rowLeftScreen(Tile& tile) {
    if (tile.isLive()) {
        tileMissed(tile);
        return;
    }
    // A red tile leaves like a tapped one; whichever comes back may come back red.
    Tile& fresh = recycle(tile);
    if (getRandomNumber(0, 10) == 9) turnRed(fresh);
}

bool Crazy::touchedRedOrNot(Tile& tile, Vec2 p) {
    if (tile.kind() != TileKind::Special) return boxJudge().hitsLive(tile);
    // Its margin shelters a tap, as any tile's does; only the tile itself is deadly.
    if (!BoxJudge::cellHolds(board(), tile, p)) return false;
    redTileTapped(tile);
    return true;
}

void Crazy::redTileTapped(Tile& tile) {
    if (!endRun(Outcome::WrongTap)) return;
    hideRunLabels();
    log::write("~~~~Game Over~~~~~");
    playErrorSound();
    tile.node().removeChildByTag(kRowLineTag);
    Ptr<ColorRect> border = ColorRect::create({0, 0, 0, 255}, W(), 1);
    border->setPosition(-W(), tile.node().y());
    border->setScaleX(10);
    addChild(border.get(), 1);
    tile.node().runAction(Blink::create(1.2f, 8).get());
}
