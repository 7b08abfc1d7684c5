// Cost of a started Arcade board: one scroll tick, with and without its software-drawn frame,
// fresh and after a long run (tiles are recycled, so a long run must cost the same).
#include "bench/ScrollingRun.h"
#include "modes/arcade/Mode2.h"

namespace {

void BM_ArcadeTickAndSoftwareFrame(benchmark::State& state) { scrollTick<Mode2, true>(state); }
BENCHMARK(BM_ArcadeTickAndSoftwareFrame)->Arg(0)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_ArcadeTickAlone(benchmark::State& state) { scrollTick<Mode2, false>(state); }
// A fixed count: each fresh run replays its lead-in, which would otherwise dominate the wall time.
BENCHMARK(BM_ArcadeTickAlone)->Arg(0)->Arg(3000)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
