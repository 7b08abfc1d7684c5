// Cost of a running Relay board with its leg bar and its clock: one tick, with and without
// its software-drawn frame, fresh and after a long run of many legs (its six tiles are
// recycled, so a long run must cost the same).
#include "bench/RestingRun.h"
#include "modes/relay/Relay.h"

namespace {

// Relay never ends for this player, but a fresh run now and then keeps the lead-ins equal.
constexpr long kRunLength = 20000;

void BM_RelayTickAndSoftwareFrame(benchmark::State& state) { restingTick<true>(state, &Relay::scene, kRunLength); }
BENCHMARK(BM_RelayTickAndSoftwareFrame)->Arg(0)->Arg(6000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RelayTickAlone(benchmark::State& state) { restingTick<false>(state, &Relay::scene, kRunLength); }
BENCHMARK(BM_RelayTickAlone)->Arg(0)->Arg(6000)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
