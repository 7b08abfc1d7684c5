// What one correct tap costs on a running board: the touch, the hit test, the note and the
// mode's answer (a score label's new text, a resting board's row advance). Only the tap is
// timed; the ticks between taps are not.
#include <benchmark/benchmark.h>

#include "bench/RestingRun.h"
#include "bench/ScrollingRun.h"
#include "modes/arcade/Mode2.h"
#include "modes/classic/HelloWorld.h"
#include "modes/heartbeat/Mode19.h"

namespace {

// The argument is how many ticks the run had lasted before the measured taps.
template <class Mode>
void tapOnScrollingBoard(benchmark::State& state) {
    std::unique_ptr<ScrollingRun<Mode>> run;
    auto start = [&] {
        run.reset();
        run = std::make_unique<ScrollingRun<Mode>>(0);
        run->play(state.range(0) + 1);
    };
    start();
    long taps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++taps % 1000 == 0) start();
        std::optional<engine::Vec2> at;
        while (!(at = run->lowestDarkTile())) engine::Director::instance().tick();
        state.ResumeTiming();
        run->tap(*at);
        state.PauseTiming();
        engine::Director::instance().tick();
        state.ResumeTiming();
    }
    if (!run->running()) state.SkipWithError("the player missed a tile");
}

void BM_ArcadeTap(benchmark::State& state) { tapOnScrollingBoard<Mode2>(state); }
BENCHMARK(BM_ArcadeTap)->Arg(0)->Arg(3000)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_HeartbeatTap(benchmark::State& state) { tapOnScrollingBoard<Mode19>(state); }
BENCHMARK(BM_HeartbeatTap)->Arg(0)->Arg(3000)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Classic has no score label: its tap is the row advance alone, the board's own step.
void BM_ClassicTap(benchmark::State& state) {
    std::unique_ptr<RestingRun> run;
    auto start = [&] {
        run.reset();
        run = std::make_unique<RestingRun>(&HelloWorld::scene);
        run->play(1);
    };
    start();
    long taps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++taps % 40 == 0) start();
        for (int i = 0; i < RestingRun::kTapEvery; ++i) run->tick();
        const std::optional<engine::Vec2> at = run->lowestDarkTile();
        state.ResumeTiming();
        if (at) run->tap(*at);
    }
    if (!run->running()) state.SkipWithError("the run ended before the measuring did");
}
BENCHMARK(BM_ClassicTap)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
