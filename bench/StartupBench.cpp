// Start-up of the headless game to its first saved frame, beside the floor: a bare SDL
// program that draws a frame of the same size and saves it (bench/floor/BareFrame.cpp).
// Each is timed from the spawn to the moment its frame file appears; the game then quits
// and is waited for, untimed. The game's benchmark runs the floor alongside, so its ratio
// to the floor comes from the same minutes of the same machine.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A fresh folder for one benchmark's frames, gone with it.
struct BenchFolder {
    fs::path path = fs::temp_directory_path() / ("staccato-startup-" + std::to_string(getpid()));
    BenchFolder() { fs::create_directories(path); }
    ~BenchFolder() { fs::remove_all(path); }
};

// Runs `argv` and returns the seconds until `frame` appears in its folder (both programs
// write it under another name and rename it), or nullopt when the program fails or writes
// nothing within ten seconds.
std::optional<double> secondsToFrame(const std::vector<std::string>& argv, const fs::path& frame) {
    fs::remove(frame);
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, frame.parent_path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
        if (watch >= 0) close(watch);
        return std::nullopt;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    std::optional<double> seconds;
    if (posix_spawn(&pid, args[0], &quiet, nullptr, args.data(), environ) == 0) {
        const Clock::time_point deadline = start + std::chrono::seconds(10);
        while (!seconds && Clock::now() < deadline) {
            pollfd ready{watch, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0) continue;
            alignas(inotify_event) char events[4096];
            const ssize_t got = read(watch, events, sizeof events);
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->len > 0 && frame.filename() == event->name)
                    seconds = std::chrono::duration<double>(Clock::now() - start).count();
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) seconds.reset();
    }
    posix_spawn_file_actions_destroy(&quiet);
    close(watch);
    return seconds;
}

std::vector<std::string> floorCommand(const fs::path& frame) { return {STACCATO_BARE_FRAME_BINARY, frame.string()}; }

// The game from launch to its first frame, saved by the headless driver's shot.
std::vector<std::string> gameCommand(const BenchFolder& folder, const fs::path& frame) {
    const fs::path script = folder.path / "first-frame.txt";
    std::ofstream(script) << "tick 1\nshot " << frame.string() << "\nquit\n";
    return {STACCATO_BINARY,         "--headless", "--seed", "1", "--data", folder.path.string(), "--script",
            script.string()};
}

void BM_StartupFloorBareSdlFrame(benchmark::State& state) {
    BenchFolder folder;
    const fs::path frame = folder.path / "floor.png";
    for (auto _ : state) {
        const std::optional<double> seconds = secondsToFrame(floorCommand(frame), frame);
        if (!seconds) {
            state.SkipWithError("the bare program failed");
            break;
        }
        state.SetIterationTime(*seconds);
    }
}
BENCHMARK(BM_StartupFloorBareSdlFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Counters: floor_ms, the floor's mean over the same iterations, and x_floor, the game's mean
// over the floor's.
void BM_HeadlessStartupToFirstFrame(benchmark::State& state) {
    BenchFolder folder;
    const fs::path floorFrame = folder.path / "floor.png", gameFrame = folder.path / "first.png";
    const std::vector<std::string> floor = floorCommand(floorFrame), game = gameCommand(folder, gameFrame);
    double floorTotal = 0, gameTotal = 0;
    for (auto _ : state) {
        const std::optional<double> floorSeconds = secondsToFrame(floor, floorFrame);
        const std::optional<double> gameSeconds = secondsToFrame(game, gameFrame);
        if (!floorSeconds || !gameSeconds) {
            state.SkipWithError(floorSeconds ? "the game failed" : "the bare program failed");
            break;
        }
        floorTotal += *floorSeconds;
        gameTotal += *gameSeconds;
        state.SetIterationTime(*gameSeconds);
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0 && floorTotal > 0) {
        state.counters["floor_ms"] = 1000 * floorTotal / n;
        state.counters["x_floor"] = gameTotal / floorTotal;
    }
}
BENCHMARK(BM_HeadlessStartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
