#pragma once
// Times the work of one iteration by a steady clock, as the iteration's time (the benchmark is
// registered with UseManualTime), so that what is done round it (the player's untimed taps, a
// fresh run) is left out without pausing the benchmark's clock: a pause and a resume read the
// process's CPU clock, a system call each, and cost more than half a microsecond's tick.

#include <benchmark/benchmark.h>

#include <chrono>

template <class Work>
void timeAlone(benchmark::State& state, Work&& work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
}
