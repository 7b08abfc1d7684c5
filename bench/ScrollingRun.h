#pragma once
// A started scrolling board on the headless services, kept alive by a player who taps the
// lowest dark tile as soon as it shows; and the cost of one of its ticks, with and without its
// software-drawn frame, fresh and after a long run (tiles are recycled, so a long run must
// cost the same).

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/HeadlessGame.h"
#include "engine/scene/Layer.h"

template <class Mode>
struct ScrollingRun : HeadlessGame {
    ScrollingRun() : HeadlessGame(&Mode::scene) { engine::Director::instance().tick(); }

    bool running() const { return static_cast<engine::Layer&>(layer()).isTouchEnabled(); }
    void play(long ticks) {
        for (long i = 0; i < ticks; ++i) {
            tapLowestDarkTile();
            engine::Director::instance().tick();
        }
    }
};

// The argument is how many ticks the run had lasted before the measured ones.
template <class Mode, bool withFrame>
void scrollingTick(benchmark::State& state) {
    std::unique_ptr<ScrollingRun<Mode>> run;
    auto start = [&] {
        run.reset();
        run = std::make_unique<ScrollingRun<Mode>>();
        run->play(state.range(0) + 1);  // the first tap starts the board
    };
    start();
    long sinceStart = 0;
    for (auto _ : state) {
        // A fresh run now and then keeps the speed near the one being measured.
        state.PauseTiming();
        if (++sinceStart > 2000) {
            start();
            sinceStart = 0;
        }
        run->tapLowestDarkTile();
        state.ResumeTiming();
        engine::Director::instance().tick();
        if constexpr (withFrame) engine::Director::instance().drawFrame();
    }
    if (!run->running()) state.SkipWithError("the player missed a tile");
}
