// The game's window as a player starts and ends it, as a process under a private Xvfb (a
// 1000 x 1336 display, so the window comes out 639 x 1135), beside the floor: a bare SDL
// program that shows one frame in a software window (bench/floor/BareWindow.cpp). Both run
// in turn within each iteration, so a ratio comes from the same minutes of the same machine.
//  - Exec to first present: from the spawn to the line each writes after its first present.
//  - Peak memory: the child's own VmHWM, read before it is ended (its ru_maxrss would be the
//    parent's, which posix_spawn shares until the exec).
//  - SIGTERM to exit: from the signal, a second after the first present, to the child reaped.
//  - Headless quit to exit: from the `quit` line to the child reaped.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/VirtualDisplay.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct BenchFolder {
    fs::path path = fs::temp_directory_path() / ("staccato-window-process-" + std::to_string(getpid()));
    BenchFolder() { fs::create_directories(path); }
    ~BenchFolder() { fs::remove_all(path); }
};

// A child whose stdout and stderr come back through one pipe, read on a thread that notes
// when `marker` first appears; its stdin is a pipe too.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::string& marker) : marker_(marker) {
        int out[2], in[2];
        if (pipe2(out, O_CLOEXEC) != 0) return;
        if (pipe2(in, O_CLOEXEC) != 0) {
            close(out[0]);
            close(out[1]);
            return;
        }
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
        start_ = Clock::now();
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(in[0]);
        input_ = in[1];
        reader_ = std::thread([this, fd = out[0]] {
            std::string seen;
            char buffer[4096];
            for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
                if (markedAt_.load() == 0) {
                    seen.append(buffer, static_cast<std::size_t>(n));
                    if (seen.find(marker_) != std::string::npos)
                        markedAt_ = std::chrono::duration<double>(Clock::now() - start_).count();
                }
            }
            close(fd);
        });
    }
    ~Child() {
        if (input_ >= 0) close(input_);
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (reader_.joinable()) reader_.join();
    }

    // Seconds from the spawn to the marker, or nullopt after ten seconds without it.
    std::optional<double> awaitMarker() const {
        for (const auto deadline = Clock::now() + 10s; Clock::now() < deadline; std::this_thread::sleep_for(200us))
            if (const double at = markedAt_.load(); at > 0) return at;
        return std::nullopt;
    }

    void send(const std::string& text) const {
        if (input_ >= 0) (void)!write(input_, text.data(), text.size());
    }

    // The child's own high-water mark of resident memory, in MB.
    double peakMb() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
        return 0;
    }

    // Seconds from `end` (which asks the child to end) until it is reaped, or nullopt when it
    // did not exit cleanly.
    template <typename End>
    std::optional<double> endAndTime(End end) {
        const Clock::time_point at = Clock::now();
        end();
        int status = 0;
        waitpid(pid_, &status, 0);
        const double seconds = std::chrono::duration<double>(Clock::now() - at).count();
        reaped_ = true;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        return seconds;
    }

    pid_t pid() const { return pid_; }

private:
    std::string marker_;
    pid_t pid_ = -1;
    int input_ = -1;
    bool reaped_ = false;
    Clock::time_point start_;
    std::atomic<double> markedAt_{0};
    std::thread reader_;
};

struct WindowRun {
    double firstPresent, peakMb, sigterm;
};

// One start of `argv` in the window, ended by SIGTERM a second after its first present.
std::optional<WindowRun> runWindow(const std::vector<std::string>& argv) {
    Child child(argv, "first frame shown");
    if (child.pid() <= 0) return std::nullopt;
    const std::optional<double> shown = child.awaitMarker();
    if (!shown) return std::nullopt;
    std::this_thread::sleep_for(1s);
    const double peak = child.peakMb();
    const std::optional<double> ended = child.endAndTime([&] { kill(child.pid(), SIGTERM); });
    if (!ended) return std::nullopt;
    return WindowRun{*shown, peak, *ended};
}

std::unique_ptr<VirtualDisplay> display(benchmark::State& state) {
    auto display = std::make_unique<VirtualDisplay>("1000x1336");
    if (!display->ready()) {
        state.SkipWithError("Xvfb did not start");
        return nullptr;
    }
    setenv("DISPLAY", display->name().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return display;
}

// Counters: each figure for the game and for the floor over the same iterations, and the
// game's first present and exit as multiples of the floor's (x_floor).
void BM_WindowProcess(benchmark::State& state) {
    const auto shown = display(state);
    if (!shown) return;
    BenchFolder folder;
    const std::vector<std::string> game{STACCATO_BINARY, "--log", "--data", folder.path.string()},
        floor{STACCATO_BARE_WINDOW_BINARY};
    WindowRun gameTotal{}, floorTotal{};
    for (auto _ : state) {
        const std::optional<WindowRun> f = runWindow(floor), g = runWindow(game);
        if (!f || !g) {
            state.SkipWithError(f ? "the game failed" : "the bare window failed");
            return;
        }
        for (auto [total, run] : {std::pair{&gameTotal, *g}, std::pair{&floorTotal, *f}}) {
            total->firstPresent += run.firstPresent;
            total->peakMb = std::max(total->peakMb, run.peakMb);
            total->sigterm += run.sigterm;
        }
        state.SetIterationTime(g->firstPresent);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["firstPresentMs"] = 1000 * gameTotal.firstPresent / n;
    state.counters["floorFirstPresentMs"] = 1000 * floorTotal.firstPresent / n;
    state.counters["firstPresent_x_floor"] = gameTotal.firstPresent / floorTotal.firstPresent;
    state.counters["peakMb"] = gameTotal.peakMb;
    state.counters["floorPeakMb"] = floorTotal.peakMb;
    state.counters["sigtermToExitMs"] = 1000 * gameTotal.sigterm / n;
    state.counters["floorSigtermToExitMs"] = 1000 * floorTotal.sigterm / n;
    state.counters["sigterm_x_floor"] = gameTotal.sigterm / floorTotal.sigterm;
}
BENCHMARK(BM_WindowProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The headless game, having written a value and read it back, told to quit.
void BM_HeadlessQuitToExit(benchmark::State& state) {
    BenchFolder folder;
    const std::vector<std::string> game{STACCATO_BINARY, "--headless", "--data", folder.path.string()};
    for (auto _ : state) {
        Child child(game, "424242");
        child.send("tick 1\nstore benchValue int 424242\nstore benchValue\n");
        const std::optional<double> answered = child.awaitMarker();
        const std::optional<double> ended = child.endAndTime([&] { child.send("quit\n"); });
        if (!answered || !ended) {
            state.SkipWithError("the game failed");
            return;
        }
        state.SetIterationTime(*ended);
    }
}
BENCHMARK(BM_HeadlessQuitToExit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
