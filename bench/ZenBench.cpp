// Cost of a running Zen board with its countdown: one tick, with and without its
// software-drawn frame, fresh and late in the thirty seconds (its six tiles are recycled, so
// a late tick must cost what an early one does).
#include "bench/RestingRun.h"
#include "modes/zen/Zen.h"

namespace {

// The clock runs out at its 2118th tick: a run is laid afresh before.
constexpr long kRunLength = 2000;

void BM_ZenTickAndSoftwareFrame(benchmark::State& state) { restingTick<true>(state, &Zen::scene, kRunLength); }
BENCHMARK(BM_ZenTickAndSoftwareFrame)->Arg(0)->Arg(1500)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ZenTickAlone(benchmark::State& state) { restingTick<false>(state, &Zen::scene, kRunLength); }
BENCHMARK(BM_ZenTickAlone)->Arg(0)->Arg(1500)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
