#pragma once
// A run of a resting-board mode on the headless services, kept going by a player who taps the
// current tile every sixth tick: ten taps a second, quick enough that a relay leg of 51 taps
// always beats its ten seconds.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "bench/HeadlessGame.h"
#include "bench/IterationClock.h"
#include "engine/scene/Layer.h"

class RestingRun : public HeadlessGame {
public:
    static constexpr long kTapEvery = 6;

    explicit RestingRun(engine::Ptr<engine::Scene> (*scene)()) : HeadlessGame(scene) { engine::Director::instance().tick(); }

    engine::Layer& board() const { return static_cast<engine::Layer&>(layer()); }
    bool running() const { return board().isTouchEnabled(); }
    long ticks() const { return ticks_; }

    // Before every tick: the player's tap when its turn has come.
    void tapNowAndThen() {
        if (ticks_ % kTapEvery == 0) tapLowestDarkTile();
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
    long ticks_ = 0;
};

// The cost of one tick of a running board (and of its software-drawn frame), after the run
// has lasted state.range(0) ticks. A run is laid afresh once it has lasted `runLength` ticks,
// before its clock can run out. Registered with UseManualTime: see timeAlone.
template <bool withFrame>
void restingTick(benchmark::State& state, engine::Ptr<engine::Scene> (*scene)(), long runLength) {
    std::unique_ptr<RestingRun> run;
    auto start = [&] {
        run.reset();
        run = std::make_unique<RestingRun>(scene);
        run->play(state.range(0) + 1);  // the first tap starts the clock
    };
    start();
    long nodesAtStart = RestingRun::nodesBelow(run->layer());
    for (auto _ : state) {
        if (run->ticks() > runLength) {
            start();
            nodesAtStart = RestingRun::nodesBelow(run->layer());
        }
        run->tapNowAndThen();
        timeAlone(state, [&] {
            run->tick();
            if constexpr (withFrame) engine::Director::instance().drawFrame();
        });
    }
    if (!run->running()) state.SkipWithError("the run ended before the measuring did");
    state.counters["nodes"] = static_cast<double>(RestingRun::nodesBelow(run->layer()));
    state.counters["nodesGrown"] = static_cast<double>(RestingRun::nodesBelow(run->layer()) - nodesAtStart);
}
