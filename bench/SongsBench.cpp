// The player's own songs: importing a long MIDI file, and the menu built over a folder of
// songs (it reads them all for its Song row the first time it is built in a process).
#include <benchmark/benchmark.h>

#include <fstream>

#include "bench/HeadlessGame.h"
#include "engine/files/WritableFolder.h"
#include "framework/SongImport.h"
#include "framework/Songs.h"
#include "menu/StartLayer.h"
#include "tests/support/MidiBytes.h"
#include "tests/support/TempFolder.h"

namespace {

std::filesystem::path writeMidi(const TempFolder& folder, int notes) {
    std::vector<midi_bytes::Note> melody;
    // Stepping by 7 modulo 36 visits all 36 keys from 48 to 83 before one repeats, as 7 and 36
    // share no factor: i = 5 gives 83, i = 6 wraps to 54.
    for (int i = 0; i < notes; ++i) melody.push_back({.key = 48 + (i * 7) % 36});
    const midi_bytes::Bytes bytes = midi_bytes::file({midi_bytes::trackEvents(melody, "Bench")});
    const auto path = folder / "bench.mid";
    // The stream is a temporary, so it is flushed and closed when this statement ends, before a
    // caller can open the path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void BM_ImportSong(benchmark::State& state) {
    TempFolder folder;
    engine::files::setWritableFolder(folder.path);
    const auto midi = writeMidi(folder, static_cast<int>(state.range(0)));
    std::string fault;
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed: songs left by the previous pass go, and the list is reread to match, so passes
        // don't grow slower as songs pile up.
        std::filesystem::remove_all(folder / "songs");
        rereadOwnSongs();
        state.ResumeTiming();
        if (!importSong(midi, {}, fault)) state.SkipWithError(fault.c_str());
    }
}
BENCHMARK(BM_ImportSong)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_MenuBuildWithOwnSongs(benchmark::State& state) {
    TempFolder folder;
    engine::files::setWritableFolder(folder.path);
    const auto midi = writeMidi(folder, 200);
    std::string fault;
    // With an argument of 0 nothing is imported, which gives the menu's cost without own songs.
    for (int i = 0; i < state.range(0); ++i) importSong(midi, {}, fault);
    HeadlessGame game(+[] { return StartLayer::scene(); });
    for (auto _ : state) {
        // Timed on purpose: without it only the first pass would pay for reading the songs.
        rereadOwnSongs();
        benchmark::DoNotOptimize(StartLayer::scene());
    }
}
BENCHMARK(BM_MenuBuildWithOwnSongs)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
