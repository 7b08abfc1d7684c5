#pragma once
// A whole Classic run that sets a record, every frame drawn by the software renderer: the
// board, fifty taps, the blue panel scaling in and the new-record badge dropping in from
// twelve times its size. Gives each frame's drawing time.

#include <chrono>
#include <vector>

#include "bench/RestingRun.h"
#include "modes/classic/Classic.h"

inline std::vector<double> classicRecordRunFrameSeconds() {
    RestingRun run(&Classic::scene);  // a fresh store: any finished run is a record
    std::vector<double> frames;
    auto frame = [&] {
        const auto start = std::chrono::steady_clock::now();
        engine::Director::instance().drawFrame();
        frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    // The panel comes at the fiftieth tap; the badge 0.5 s later, settled 0.25 s after that.
    while (run.running()) {
        run.tapNowAndThen();
        run.tick();
        frame();
    }
    for (int i = 0; i < 120; ++i) {
        run.tick();
        frame();
    }
    return frames;
}
