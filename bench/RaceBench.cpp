// A Race level in progress: the clock and its watch every tick, on a board of six recycled
// tiles that every level lays anew. A race several levels on must cost what level 1 does.
#include <benchmark/benchmark.h>


#include "bench/HeadlessGame.h"
#include "modes/race/Race.h"

using namespace engine;

namespace {

// Race with a hand on the clock: a long measurement must not run into the time-out.
class TimelessRace : public Race {
public:
    static Ptr<Scene> scene() { return sceneWith<TimelessRace>(); }
    void windTheClock() { _run.setTimeLeft(10); }
    int level() const { return _level; }

protected:
    Ptr<Scene> freshScene() const override { return scene(); }
};

struct RaceRun : HeadlessGame {
    TimelessRace* race = static_cast<TimelessRace*>(&layer());

    RaceRun() : HeadlessGame(&TimelessRace::scene) {}

    void ticks(int n) {
        for (int i = 0; i < n; ++i) Director::instance().tick();
    }
    // The next tile as soon as touch is on, and the board at rest again.
    void tapCurrent() {
        while (!race->isTouchEnabled()) ticks(1);
        tapLowestDarkTile();
        ticks(10);
    }
    // Plays `levels` levels through, then starts the clock of the next one.
    void playTo(int levels) {
        while (race->level() <= levels) tapCurrent();
        tapCurrent();
    }
};

void raceTick(benchmark::State& state, bool drawn) {
    RaceRun run;
    run.playTo(static_cast<int>(state.range(0)));
    long sinceWound = 0;
    for (auto _ : state) {
        if (++sinceWound > 500) {
            state.PauseTiming();
            run.race->windTheClock();
            sinceWound = 0;
            state.ResumeTiming();
        }
        Director::instance().tick();
        if (drawn) Director::instance().drawFrame();
    }
    if (!run.race->isTouchEnabled()) state.SkipWithError("the level ended while being measured");
}

// The argument is how many levels were played before the measured one.
void BM_RaceTickWithRunningClock(benchmark::State& state) { raceTick(state, false); }
BENCHMARK(BM_RaceTickWithRunningClock)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_RaceTickAndSoftwareFrame(benchmark::State& state) { raceTick(state, true); }
BENCHMARK(BM_RaceTickAndSoftwareFrame)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
