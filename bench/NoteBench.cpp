// What starting a tap's note costs the tick, on the headless backend the tap benchmarks use
// and on SDL's mixer (its dummy driver, which mixes in real time into nothing, as a sound card
// would): whether the headless figure stands for the window build's. The player taps faster
// than notes ring out, so every voice is soon busy and each note takes the oldest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/files/Resources.h"

namespace {

const std::array<std::string, 7> kNotes = {"11.mp3", "12.mp3", "13.mp3", "14.mp3", "15.mp3", "16.mp3", "17.mp3"};

// The mean is the time column; p50 and p99 of single notes, by a steady clock, show whether it
// is every note's cost or a few long waits (the mixer's lock, held while it mixes a buffer).
template <class Play>
void playNotes(benchmark::State& state, engine::Audio& audio, Play&& afterEach) {
    for (const std::string& note : kNotes) audio.preload(note);
    for (const std::string& note : kNotes) audio.play(note);  // decoded before the measure
    std::vector<double> single;
    single.reserve(100000);
    std::size_t next = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        audio.play(kNotes[next]);
        const auto end = std::chrono::steady_clock::now();
        if (single.size() < single.capacity()) single.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
        next = (next + 1) % kNotes.size();
        afterEach();
    }
    std::sort(single.begin(), single.end());
    if (single.empty()) return;
    state.counters["p50"] = single[single.size() / 2];
    state.counters["p99"] = single[single.size() * 99 / 100];
}

void BM_NotePlayHeadless(benchmark::State& state) {
    engine::files::setResourceRoot(STACCATO_RESOURCES_DIR);
    engine::HeadlessAudio audio;
    long played = 0;
    // The driver takes what was played after every command; so does this, now and then.
    playNotes(state, audio, [&] {
        if (++played % 1000 == 0) audio.takePlayed();
    });
}
BENCHMARK(BM_NotePlayHeadless)->Unit(benchmark::kMicrosecond);

void BM_NotePlaySdlMixer(benchmark::State& state) {
    engine::files::setResourceRoot(STACCATO_RESOURCES_DIR);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<engine::Audio> audio = engine::SdlAudio::open(STACCATO_AUDIO_PLUGIN);
    unsetenv("SDL_AUDIODRIVER");
    if (!dynamic_cast<engine::SdlAudio*>(audio.get())) return state.SkipWithError("SDL's dummy audio driver did not open");
    playNotes(state, *audio, [] {});
}
BENCHMARK(BM_NotePlaySdlMixer)->Unit(benchmark::kMicrosecond);

}  // namespace
