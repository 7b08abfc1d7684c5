#include "modes/side/Side.h"

#include "engine/log/Log.h"
#include "engine/scene/Director.h"
#include "framework/Random.h"
#include "framework/StoredKeys.h"

using namespace engine;

namespace {
// The board's area is known only once the window is: the lanes lie above the bar.
Rect laneArea() {
    const Size window = Director::instance().winSize();
    return {0, Side::kBarHeight, window.width, window.height - Side::kBarHeight};
}
}  // namespace

Side::Side()
    : ScrollingBoardLayer({
          .mode = {.number = 18,
                   .title = {"Side Mode", "侧入模式"},
                   .help = {.line2 = {"Tiles come from Left or Right side, Do not miss one.",
                                      "侧入！飞一般的感觉,速度要越来越快了。"},
                            .line2SizeEn = 29,
                            .line2SizeZh = 34},
                   .record = RecordKey::count(keys::bestNumMode(18)),
                   .winColour = {209, 50, 185, 255},
                   .beforeAgain =
                       [] {
                           const bool right = getRandomNumber(0, 2) == 0;
                           log::write(right ? "!!!右!!!" : "!!!左!!!");
                           keys::write(keys::isRight, right);
                       }},
          .speed = 12,
          .speedIncrement = 0.002f,
          .touchTolerance = 100,
          .area = laneArea(),
          .travel = Travel::Left,
      }) {}

void Side::Wbody() {
    log::write("!!!右!!!");
    ScrollingBoardLayer::Wbody();
}

void Side::CreateTiles() {
    ScrollingBoardLayer::CreateTiles();
    // Hidden at the left edge: a wrong tap right on the line between two strips leaves it there.
    _errorTile->setPosition(0, H() / 4 + kBarHeight);
    Ptr<ColorRect> bar = ColorRect::create({0, 0, 0, 255}, W(), kBarHeight);
    bar->setPosition(0, 0);
    addChild(bar.get(), 2);
}
