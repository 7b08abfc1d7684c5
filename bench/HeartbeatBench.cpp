// Cost of a started Heartbeat board, as Arcade's is measured, with a tap on white every 100
// ticks: the marks it leaves travel with the board until they leave, and the pop-ups go once
// their animation ends, so a long run must cost what a fresh one does.
#include "bench/ScrollingRun.h"
#include "modes/heartbeat/Heartbeat.h"

namespace {

// Fewer hearts than the tiles earn, even at the first speed.
constexpr int kWrongTapEvery = 100;

void BM_HeartbeatTickAndSoftwareFrame(benchmark::State& state) { scrollingTick<Heartbeat, true>(state, kWrongTapEvery); }
BENCHMARK(BM_HeartbeatTickAndSoftwareFrame)->Arg(0)->Arg(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HeartbeatTickAlone(benchmark::State& state) { scrollingTick<Heartbeat, false>(state, kWrongTapEvery); }
BENCHMARK(BM_HeartbeatTickAlone)->Arg(0)->Arg(3000)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
