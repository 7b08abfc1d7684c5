// Cost of a resting board whose clock runs: one tick, with and without its software-drawn
// frame, near the start of a run and late in it; for the countdown boards (Zen, Relay), in
// their first seconds beside Classic's measured the same way. Colorful recycles six tiles and Frozen lays
// out fifty with seven iced; a tick of either should cost what Classic's does at the same
// point (a frame with an ice block on screen also draws the block).
#include <benchmark/benchmark.h>

#include "bench/HeadlessGame.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "modes/classic/Classic.h"
#include "modes/colorful/Colorful.h"
#include "modes/frozen/Frozen.h"
#include "modes/relay/Relay.h"
#include "modes/zen/Zen.h"

using namespace engine;

namespace {

// A run of `Mode` on the headless services, `taps` correct taps in, its board at rest.
template <class Mode>
struct RestingRun : HeadlessGame {
    explicit RestingRun(long taps) : HeadlessGame(&Mode::scene) {
        Director::instance().tick();
        // An iced tile takes a second tap, which the loop gives it.
        for (long done = 0; done < taps;) {
            done += tapLowestTile() == 0;
            for (int i = 0; i < 10; ++i) Director::instance().tick();
        }
    }

    // The lowest tile still to tap, iced or not; its tag as it was.
    int tapLowestTile() {
        Node* lowest = nullptr;
        for (const auto& child : layer().children())
            if ((child->tag() == 0 || child->tag() == 9) && child->zOrder() == 1 && (!lowest || child->y() < lowest->y()))
                lowest = child.get();
        const int tag = lowest->tag();
        const Vec2 at = lowest->position() + Vec2(lowest->contentSize().width / 2, lowest->contentSize().height / 2);
        tap(at);
        return tag;
    }
};

template <class Mode, bool withFrame>
void restingTick(benchmark::State& state) {
    RestingRun<Mode> run(state.range(0));
    for (auto _ : state) {
        Director::instance().tick();
        if constexpr (withFrame) Director::instance().drawFrame();
    }
}

// The argument is how many correct taps the run had before the measured ticks.
#define RESTING_BENCH(Mode)                                                                                  \
    BENCHMARK(restingTick<Mode, true>)->Name("BM_" #Mode "TickAndSoftwareFrame")->Arg(1)->Arg(45)             \
        ->Unit(benchmark::kMicrosecond);                                                                     \
    BENCHMARK(restingTick<Mode, false>)->Name("BM_" #Mode "TickAlone")->Arg(1)->Arg(45)->Unit(benchmark::kMicrosecond)

RESTING_BENCH(Classic);
RESTING_BENCH(Colorful);
RESTING_BENCH(Frozen);

// A countdown board measured the same way, within its first seconds: a long measure would
// run its clock out and time the panel instead.
#define COUNTDOWN_BENCH(Mode)                                                                                \
    BENCHMARK(restingTick<Mode, true>)->Name("BM_" #Mode "TickAndSoftwareFrame")->Arg(1)->Iterations(400)   \
        ->Unit(benchmark::kMicrosecond);                                                                     \
    BENCHMARK(restingTick<Mode, false>)->Name("BM_" #Mode "TickAlone")->Arg(1)->Iterations(400)             \
        ->Unit(benchmark::kMicrosecond)

COUNTDOWN_BENCH(Classic);
COUNTDOWN_BENCH(Zen);
COUNTDOWN_BENCH(Relay);

}  // namespace
