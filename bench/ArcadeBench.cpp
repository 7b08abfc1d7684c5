// Cost of a started Arcade board: one scroll tick, with and without its software-drawn frame,
// fresh and after a long run (tiles are recycled, so a long run must cost the same).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/HeadlessGame.h"
#include "modes/arcade/Mode2.h"

using namespace engine;

namespace {

// An Arcade run on the headless services, kept alive by a player who taps the lowest dark
// tile as soon as it shows.
struct ArcadeRun : HeadlessGame {
    ArcadeRun() : HeadlessGame(&Mode2::scene) { Director::instance().tick(); }

    bool running() const { return static_cast<Layer&>(layer()).isTouchEnabled(); }

    void play(long ticks) {
        for (long i = 0; i < ticks; ++i) {
            tapLowestDarkTile();
            Director::instance().tick();
        }
    }
};

template <bool withFrame>
void arcadeTick(benchmark::State& state) {
    std::unique_ptr<ArcadeRun> run;
    auto start = [&] {
        run.reset();
        run = std::make_unique<ArcadeRun>();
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
        Director::instance().tick();
        if constexpr (withFrame) Director::instance().drawFrame();
    }
    if (!run->running()) state.SkipWithError("the player missed a tile");
}

// The argument is how many ticks the run had lasted before the measured ones.
void BM_ArcadeTickAndSoftwareFrame(benchmark::State& state) { arcadeTick<true>(state); }
BENCHMARK(BM_ArcadeTickAndSoftwareFrame)->Arg(0)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_ArcadeTickAlone(benchmark::State& state) { arcadeTick<false>(state); }
// A fixed count: each fresh run replays its lead-in, which would otherwise dominate the wall time.
BENCHMARK(BM_ArcadeTickAlone)->Arg(0)->Arg(3000)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
