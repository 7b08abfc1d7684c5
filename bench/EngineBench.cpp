// Frame cost of a board-like scene.
#include <benchmark/benchmark.h>

#include "engine/action/Ease.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "app/GameConfig.h"
#include "engine/host/headless/HeadlessHost.h"
#include "engine/nodes/Label.h"
#include "engine/scene/ColorRect.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// White ground, fifty tiles sliding a row at a time, grid lines and a few labels: 60 nodes.
Ptr<Scene> boardScene() {
    Ptr<Scene> scene = Scene::create();
    scene->addChild(ColorRect::create({255, 255, 255, 255}).get(), -2);
    for (int r = 0; r < 47; ++r) {
        Ptr<ColorRect> tile = ColorRect::create({30, 30, 30, 255}, 160, 284);
        // Multiplying by 7 makes the columns run 3, 2, 1, 0 after the first, so x goes 0, 480,
        // 320, 160 and repeats; from r = 3 (y = 1136) the tiles start at or above the top edge.
        tile->setPosition(static_cast<float>((r * 7) % 4) * 160, static_cast<float>(r + 1) * 284);
        // The two moves cancel out: every 0.3 s a tile is back where it began, so the load stays
        // level however long the measurement runs.
        tile->runAction(RepeatForever::create(Sequence::create(
                            {EaseSineOut::create(MoveBy::create(0.15f, {0, -284})), MoveBy::create(0.15f, {0, 284})}))
                            .get());
        scene->addChild(tile.get(), 1);
    }
    for (int i = 1; i <= 3; ++i) {
        scene->addChild(ColorRect::create({0, 0, 0, 150}, 2, 1136).get(), 6);
        scene->addChild(ColorRect::create({0, 0, 0, 150}, 640, 2).get(), 6);
    }
    for (int i = 0; i < 6; ++i) {
        Ptr<Label> label = Label::create(i == 0 ? "12.345" : "Start", "Arial-BoldMT", 50);
        label->setPosition(320, 1086 - i * 100.0f);
        scene->addChild(label.get(), 8);
    }
    return scene;
}

// The host is a member so that it exists before the constructor body runs the scene. The tick
// there keeps the scene's first one out of the timed loops.
struct Board {
    std::unique_ptr<HeadlessHost> host = HeadlessHost::open(gameConfig().designSize);
    Board() {
        Director::instance().runWithScene(boardScene().get());
        Director::instance().tick();
    }
};

void BM_TickAndSoftwareFrame(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        Director::instance().tick();
        Director::instance().drawFrame();
    }
}
BENCHMARK(BM_TickAndSoftwareFrame)->Unit(benchmark::kMicrosecond);

// The same board undrawn: the difference from the benchmark above is the cost of drawing.
void BM_TickAlone(benchmark::State& state) {
    Board board;
    for (auto _ : state) Director::instance().tick();
}
BENCHMARK(BM_TickAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

