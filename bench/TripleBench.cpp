// Cost of a started Triple board, three tiles a row on nine rows: one scroll tick, with and
// without its software-drawn frame, fresh and after a long run, beside Arcade's figures.
#include "bench/TripleRun.h"

namespace {

void BM_TripleTickAndSoftwareFrame(benchmark::State& state) { scrollingTick<Triple, true>(state); }
BENCHMARK(BM_TripleTickAndSoftwareFrame)->Arg(0)->Arg(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TripleTickAlone(benchmark::State& state) { scrollingTick<Triple, false>(state); }
BENCHMARK(BM_TripleTickAlone)->Arg(0)->Arg(3000)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
