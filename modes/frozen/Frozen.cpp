#include "modes/frozen/Frozen.h"

#include <algorithm>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "framework/Random.h"

using namespace engine;

namespace {
// Where the seven iced tiles may lie, counted from the first dark row as 0, so that the first
// tile is never iced: [from, to) of each draw.
constexpr std::array<std::pair<int, int>, 7> kIceRanges{{{1, 3}, {3, 11}, {11, 19}, {19, 27}, {27, 35}, {35, 43}, {43, 50}}};
}  // namespace

Frozen::Frozen()
    : RestingBoardLayer({
          .mode = {.number = 15,
                   .title = {"Frozen Mode", "冰封模式"},
                   .help = {.line2 = {"Break the ice and get 50 tiles as soon as possible.", "敲碎冰块并快速完成50个块儿."},
                            .line2SizeEn = 29,
                            .line2SizeZh = 35},
                   .record = RecordKey::time(keys::bestTimeMode15),
                   .winColour = {0, 0, 0, 255},
                   // The winning panel behind a block of ice, stretched as the tiles' ice is.
                   .panel = {.decorate =
                                 [](ColorRect& panel, bool lost) {
                                     if (!lost) addPanelPicture(panel, "IceBlockBig.png", {320, 568});
                                 }}},
          .goal = 50,
          .easedAdvance = false,
          .clock = RaceClock::Way::Up,
          .effects = {"click.mp3", "over.mp3", "error_piano.m4a", "cheer.mp3", "bomb.wav", "broken.wav", "newBest.wav"},
          .logColumns = true,
      }) {
    _judge.rowTest = [](const Tile& tile) { return tile.isLive() || tile.kind() == TileKind::Special; };
    _judge.touchedInRow = [this](Tile& tile) { return touchedInRow(tile); };
}

void Frozen::CreateTiles() {
    // The board's first dark row is row 1.
    for (std::size_t i = 0; i < kIceRanges.size(); ++i)
        _iceRows[i] = getRandomNumber(kIceRanges[i].first, kIceRanges[i].second) + 1;
    RestingBoardLayer::CreateTiles();
}

Tile& Frozen::fillRow(int row, float along) {
    Tile& tile = RestingBoardLayer::fillRow(row, along);
    if (std::ranges::find(_iceRows, row) != _iceRows.end()) freeze(tile);
    return tile;
}

// The ice pictures are drawn for a 640 x 1136 window and stretch with it.
void Frozen::freeze(Tile& tile) {
    board().setKind(tile, TileKind::Special);
    const Size s = tile.node().contentSize();
    Ptr<Sprite> ice = Sprite::create("IceBlock.png");
    ice->setPosition(s.width / 2, s.height / 2);
    ice->setScaleX(W() / 640);
    ice->setScaleY(H() / 1136);
    tile.node().addChild(ice.get(), 1);
}

bool Frozen::touchedInRow(Tile& tile) {
    if (tile.kind() != TileKind::Special) {
        hitTile(tile);
        return true;
    }
    log::write("~~摸到了~~");
    breakIce(tile);
    // Not a correct tap: the walk over the row goes on.
    return false;
}

void Frozen::breakIce(Tile& tile) {
    ColorRect& node = tile.node();
    node.removeAllChildren();
    Ptr<ParticleSystem> burst = ParticleSystem::create("bombParticleIce.plist");
    const Size s = node.contentSize();
    burst->setPosition(node.position() + Vec2(s.width / 2, s.height / 2));
    burst->setScale(1.8f);
    burst->setAutoRemoveOnFinish(true);
    addChild(burst.get(), 11);
    board().setKind(tile, TileKind::Dark);
    // The ice is heard whatever the sound mode.
    audio().play("broken.wav");
}
