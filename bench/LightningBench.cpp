// Cost of a started Lightning board: Arcade's scroll tick with the light cycle on top, and a
// frame that may draw a full-window curtain over the board.
#include "bench/ScrollingRun.h"
#include "modes/lightning/Lightning.h"

namespace {

void BM_LightningTickAndSoftwareFrame(benchmark::State& state) { scrollingTick<Lightning, true>(state); }
// Thirty seconds of play: five whole light cycles, lit and dark frames in their true share.
BENCHMARK(BM_LightningTickAndSoftwareFrame)->Arg(0)->Arg(3000)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LightningTickAlone(benchmark::State& state) { scrollingTick<Lightning, false>(state); }
BENCHMARK(BM_LightningTickAlone)->Arg(0)->Arg(3000)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
