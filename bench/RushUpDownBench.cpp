// Cost of one scroll tick of a started Rush board (its gauge redrawn every tick) and of an
// Up&Down board (its speed swinging), fresh and after long runs: both must stay flat.
#include "bench/ScrollingRun.h"
#include "modes/rush/Rush.h"
#include "modes/updown/UpDown.h"

namespace {

// The argument is how many ticks the run had lasted before the measured ones; a fixed count,
// as each fresh run replays its lead-in.
void BM_RushTickAlone(benchmark::State& state) { scrollingTick<Rush, false>(state); }
BENCHMARK(BM_RushTickAlone)->Arg(0)->Arg(3000)->Arg(10000)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_UpDownTickAlone(benchmark::State& state) { scrollingTick<UpDown, false>(state); }
BENCHMARK(BM_UpDownTickAlone)->Arg(0)->Arg(3000)->Arg(10000)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RushTickAndSoftwareFrame(benchmark::State& state) { scrollingTick<Rush, true>(state); }
BENCHMARK(BM_RushTickAndSoftwareFrame)->Arg(0)->Arg(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
