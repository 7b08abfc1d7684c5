// What one correct tap adds to the tick time of a running board, beyond the board's own step.
// A steady clock times pairs: the board's step alone and, right after it, the step with the
// player's taps, in one run. (Timing the tap alone between pauses of the benchmark's clock
// measured the pauses as much as the tap, and moved from run to run.)
//
// The board's own step, the part that is not the tap's:
// - a scrolling board (Arcade, Heartbeat, Triple): one scroll tick: every tile slid on, the
//   speed raised, a tile past the miss line recycled;
// - a resting board (Classic): the row advance a correct tap sets off: the tile greyed, every
//   tile sent sliding a row on, and the ticks until the player's next tap, which carry the
//   slide and the running clock.
// What is left is the tap's own: the touch through the dispatcher, the hit test, the note,
// the count and its label, the log lines, and whatever the next ticks do for it. Every tap
// is checked to have hit its tile. The note goes to the headless backend; NoteBench shows what
// SDL's mixer adds to it.
//
// The time column is the median of the pairs' extra time per tap, p90 its 90th percentile,
// step the median step alone; all in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/RestingRun.h"
#include "bench/ScrollingRun.h"
#include "bench/TripleRun.h"
#include "modes/arcade/Arcade.h"
#include "modes/classic/Classic.h"
#include "modes/heartbeat/Heartbeat.h"

namespace {

template <class F>
double microsecondsOf(F&& work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
}

double percentile(std::vector<double> v, double p) {
    const auto at = static_cast<std::ptrdiff_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + at, v.end());
    return v[static_cast<std::size_t>(at)];
}

// Pairs of samples taken one right after the other, so that both see the machine alike.
class TapCost {
public:
    explicit TapCost(std::size_t pairs) {
        steps_.reserve(pairs);
        extras_.reserve(pairs);
    }
    // The step alone, then the step with `taps` taps.
    void pair(double step, double withTaps, long taps) {
        steps_.push_back(step);
        extras_.push_back((withTaps - step) / static_cast<double>(taps));
    }
    void report(benchmark::State& state) const {
        if (extras_.empty()) return state.SkipWithError("nothing was measured");
        state.SetIterationTime(percentile(extras_, 0.5) * 1e-6);
        state.counters["p90"] = percentile(extras_, 0.9);
        state.counters["step"] = percentile(steps_, 0.5);
    }

private:
    std::vector<double> steps_, extras_;
};

constexpr long kPairs = 2000;

// The argument is how many ticks the run had lasted before the measured ones. Each tap of the
// lowest dark row comes as its own touch, as a host delivers fingers.
template <class Mode>
void tapOnScrollingBoard(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<ScrollingRun<Mode>> run;
        TapCost cost(kPairs);
        for (long pair = 0; pair < kPairs; ++pair) {
            // A fresh run now and then keeps the speed near the one being measured.
            if (pair % 1000 == 0) {
                run.reset();
                run = std::make_unique<ScrollingRun<Mode>>(0);
                run->play(state.range(0) + 1);
            }
            std::vector<engine::Ptr<engine::Node>> row;
            while ((row = run->lowestDarkRow()).empty()) engine::Director::instance().tick();
            const double step = microsecondsOf([] { engine::Director::instance().tick(); });
            row = run->lowestDarkRow();
            if (row.empty()) return state.SkipWithError("the lowest row left in one tick");
            std::vector<engine::Vec2> at;
            for (const auto& tile : row) at.push_back(ScrollingRun<Mode>::middleOf(*tile));
            cost.pair(step,
                      microsecondsOf([&] {
                          for (const engine::Vec2 p : at) run->tap(p);
                          engine::Director::instance().tick();
                      }),
                      static_cast<long>(row.size()));
            // A tap that found no tile would cost less than a correct one.
            for (const auto& tile : row)
                if (tile->tag() != 1) return state.SkipWithError("a tap missed its tile");
            if (!run->running()) return state.SkipWithError("the player missed a tile");
        }
        cost.report(state);
    }
}

void BM_ArcadeTap(benchmark::State& state) { tapOnScrollingBoard<Arcade>(state); }
BENCHMARK(BM_ArcadeTap)->Arg(0)->Arg(3000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HeartbeatTap(benchmark::State& state) { tapOnScrollingBoard<Heartbeat>(state); }
BENCHMARK(BM_HeartbeatTap)->Arg(0)->Arg(3000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Three dark tiles a row.
void BM_TripleTap(benchmark::State& state) { tapOnScrollingBoard<Triple>(state); }
BENCHMARK(BM_TripleTap)->Arg(0)->Arg(3000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Classic with its row advance in the measure's reach.
class MeasuredClassic : public Classic {
public:
    // What a correct tap does to the board, without the tap: the current tile greyed, the
    // board moved on a row.
    void stepAlone() {
        for (const auto& tile : board().tiles())
            if (tile->isLive() && board().rowOnScreen(*tile) == 1) {
                board().tap(*tile);
                break;
            }
        advanceBoard();
    }
    int taps() const { return _run.score(); }
};

// Each pair takes two of the fifty rows; the run is laid afresh before the finish row shows.
void BM_ClassicTap(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<RestingRun> run;
        TapCost cost(kPairs);
        auto ticksToNextTap = [&] {
            for (long i = 0; i < RestingRun::kTapEvery; ++i) run->tick();
        };
        for (long pair = 0; pair < kPairs; ++pair) {
            if (pair % 20 == 0) {
                run.reset();
                run = std::make_unique<RestingRun>(+[] { return ModeLayer::sceneWith<MeasuredClassic>(); });
                run->play(RestingRun::kTapEvery);  // the first tap starts the clock
            }
            auto& classic = static_cast<MeasuredClassic&>(run->board());
            const double step = microsecondsOf([&] {
                classic.stepAlone();
                ticksToNextTap();
            });
            const std::optional<engine::Vec2> at = run->lowestDarkTile();
            if (!at) return state.SkipWithError("no tile to tap");
            const int before = classic.taps();
            cost.pair(step,
                      microsecondsOf([&] {
                          run->tap(*at);
                          ticksToNextTap();
                      }),
                      1);
            if (classic.taps() != before + 1) return state.SkipWithError("a tap missed its tile");
            if (!run->running()) return state.SkipWithError("the run ended before the measuring did");
        }
        cost.report(state);
    }
}
BENCHMARK(BM_ClassicTap)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
