#pragma once
// A run of a resting-board mode on the headless services, kept going by a player who taps the
// current tile every sixth tick: ten taps a second, quick enough that a relay leg of 51 taps
// always beats its ten seconds.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "app/GameConfig.h"
#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/host/headless/HeadlessHost.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/store/sqlite/SqliteStore.h"

class RestingRun {
public:
    static constexpr long kTapEvery = 6;

    explicit RestingRun(const std::function<engine::Ptr<engine::Scene>()>& scene) {
        host_.setContentFolder(STACCATO_RESOURCES_DIR);
        host_.setSeed(1);
        host_.setStore(store_.get());
        engine::Director::instance().runWithScene(scene().get());
        engine::Director::instance().tick();
    }

    engine::Layer& layer() const {
        return static_cast<engine::Layer&>(*engine::Director::instance().runningScene()->children().front());
    }
    bool running() const { return layer().isTouchEnabled(); }
    long ticks() const { return ticks_; }

    // Before every tick: the player's tap when its turn has come.
    void tapNowAndThen() {
        if (ticks_ % kTapEvery == 0) tapCurrentTile();
    }
    void tick() {
        engine::Director::instance().tick();
        ++ticks_;
    }
    void play(long ticks) {
        for (long i = 0; i < ticks; ++i) {
            tapNowAndThen();
            tick();
        }
    }

    // Every node of the layer, however deep: a board that recycles its tiles keeps it flat.
    static long nodesBelow(const engine::Node& node) {
        long n = 0;
        for (const auto& child : node.children()) n += 1 + nodesBelow(*child);
        return n;
    }

private:
    static engine::SdlRenderer& renderer() {
        static std::unique_ptr<engine::SdlRenderer> r = engine::SdlRenderer::offscreen(gameConfig().designSize);
        return *r;
    }
    static engine::HeadlessAudio& audio() {
        static engine::HeadlessAudio a;
        return a;
    }

    // The live dark tile lowest on the screen.
    void tapCurrentTile() {
        engine::Node* lowest = nullptr;
        for (const auto& child : layer().children())
            if (child->tag() == 0 && child->zOrder() == 1 && (!lowest || child->y() < lowest->y())) lowest = child.get();
        if (!lowest) return;
        const engine::Vec2 at =
            lowest->position() + engine::Vec2(lowest->contentSize().width / 2, lowest->contentSize().height / 2);
        engine::Director::instance().touches().began({{++touch_, at}});
        engine::Director::instance().touches().ended({{touch_, at}});
    }

    std::unique_ptr<engine::SqliteStore> store_ = engine::SqliteStore::open(":memory:");
    engine::HeadlessHost host_{renderer(), audio()};
    int touch_ = 0;
    long ticks_ = 0;
};

// The cost of one tick of a running board (and of its software-drawn frame), after the run
// has lasted state.range(0) ticks. A run is laid afresh once it has lasted `runLength` ticks,
// before its clock can run out.
template <bool withFrame>
void restingTick(benchmark::State& state, const std::function<engine::Ptr<engine::Scene>()>& scene, long runLength) {
    std::unique_ptr<RestingRun> run;
    auto start = [&] {
        run.reset();
        run = std::make_unique<RestingRun>(scene);
        run->play(state.range(0) + 1);  // the first tap starts the clock
    };
    start();
    long nodesAtStart = RestingRun::nodesBelow(run->layer());
    for (auto _ : state) {
        state.PauseTiming();
        if (run->ticks() > runLength) {
            start();
            nodesAtStart = RestingRun::nodesBelow(run->layer());
        }
        run->tapNowAndThen();
        state.ResumeTiming();
        run->tick();
        if constexpr (withFrame) engine::Director::instance().drawFrame();
    }
    if (!run->running()) state.SkipWithError("the run ended before the measuring did");
    state.counters["nodes"] = static_cast<double>(RestingRun::nodesBelow(run->layer()));
    state.counters["nodesGrown"] = static_cast<double>(RestingRun::nodesBelow(run->layer()) - nodesAtStart);
}
