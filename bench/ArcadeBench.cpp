// Cost of a started Arcade board: one scroll tick, with and without its software-drawn frame,
// fresh and after a long run (tiles are recycled, so a long run must cost the same); and a
// tick with the player's taps, plain and recorded (recording must cost nothing measurable).
#include "bench/ScrollingRun.h"
#include "modes/arcade/Arcade.h"

namespace {

// The argument is how many ticks the run had lasted before the measured ones.
void BM_ArcadeTickAndSoftwareFrame(benchmark::State& state) { scrollingTick<Arcade, true>(state); }
BENCHMARK(BM_ArcadeTickAndSoftwareFrame)->Arg(0)->Arg(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ArcadeTickAlone(benchmark::State& state) { scrollingTick<Arcade, false>(state); }
// A fixed count: each fresh run replays its lead-in, which would otherwise dominate the wall time.
BENCHMARK(BM_ArcadeTickAlone)->Arg(0)->Arg(3000)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ArcadeTickWithTaps(benchmark::State& state) { scrollingTick<Arcade, false, Player::Timed>(state); }
BENCHMARK(BM_ArcadeTickWithTaps)->Arg(0)->Arg(3000)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ArcadeTickWithTapsRecorded(benchmark::State& state) {
    scrollingTick<Arcade, false, Player::TimedAndRecorded>(state);
}
BENCHMARK(BM_ArcadeTickWithTapsRecorded)->Arg(0)->Arg(3000)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
