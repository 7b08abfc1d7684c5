// The window host as the player runs it, under a private virtual X server (Xvfb) or, without
// one, SDL's dummy video driver; sound on SDL's dummy audio driver, which mixes in real time.
//  - An idle menu: how often the main loop turns and the main thread wakes, and the CPU time
//    it takes, per 60 Hz frame, on the title page (whose start button bobs for ever) and on
//    the settings page (where nothing moves, so no frame after the first is drawn again).
//    The mode grid (its labels pulse) and the colour scene (its preview's tiles run) too.
//    The wake-ups count every sleep of the main thread, the loop's and the renderer's. Xvfb
//    has only Mesa's software OpenGL, so the host draws with SDL's software renderer and
//    sends each frame as one shared-memory image (SDL_RENDER_DRIVER=opengl shows Mesa's
//    way: its present waits on its rasteriser threads and on the X server). SDL's dummy
//    driver cannot wait for events, and the host sleeps itself there until the next tick or
//    a pushed event.
//  - A tap: from the input event's time to the first mixed buffer that holds its note; and,
//    on Classic's board, until that buffer has been played out.
//  - The start: from the host's start to the first scene being built, with SDL left to find
//    a sound device as on a player's machine.
//  - Play: Arcade on a window of a player's size (639 x 1135 on a 1000 x 1336 display, as
//    most screens give it; 517 x 918 on a 1080p one; exactly 640 x 1136), with a player who
//    taps every dark tile: the CPU a frame costs, in memcpys of the window's frame timed in
//    the same run (x_memcpy), and the gaps between presents; on a quiet machine and with
//    other programs keeping all cores but two busy (busy:1).
//  - The pacing floor: a bare SDL window that draws the floor frame and presents it at 60 Hz,
//    asleep in between, under the same two loads.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameConfig.h"
#include "bench/BusyMachine.h"
#include "bench/HeadlessGame.h"
#include "bench/floor/FloorFrame.h"
#include "engine/audio/Audio.h"
#include "engine/files/Resources.h"
#include "engine/host/HostConfig.h"
#include "engine/host/window/WindowHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "modes/arcade/Arcade.h"
#include "modes/classic/Classic.h"
#include "tests/engine/audio/SoundFolder.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/VirtualDisplay.h"

namespace {

std::atomic<long> loopTurns{0};

// The times of the presents while noted (the main thread's only).
std::atomic<bool> notingPresents{false};
std::vector<double> presents;

void notePresent() {
    if (!notingPresents.load(std::memory_order_relaxed)) return;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    presents.push_back(static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9);
}

}  // namespace

// The host's loop waits for events once a turn: counting the waits counts the turns. This
// definition stands in for SDL's in this program only, and hands on to it.
extern "C" int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    using Wait = int (*)(SDL_Event*, int);
    static const auto sdl = reinterpret_cast<Wait>(dlsym(RTLD_NEXT, "SDL_WaitEventTimeout"));
    loopTurns.fetch_add(1, std::memory_order_relaxed);
    return sdl(event, timeout);
}

// A frame reaches the window through one of these: the GPU's renderer, or the window's
// surface where the game draws in software.
extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto sdl = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    sdl(renderer);
    notePresent();
}
extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    using Update = int (*)(SDL_Window*);
    static const auto sdl = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
    const int result = sdl(window);
    notePresent();
    return result;
}
extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    using Update = int (*)(SDL_Window*, const SDL_Rect*, int);
    static const auto sdl = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
    const int result = sdl(window, rects, count);
    notePresent();
    return result;
}

namespace {

using namespace std::chrono_literals;

// The video driver for a window: the virtual X server with a screen of `screen`, or SDL's
// dummy driver.
std::unique_ptr<VirtualDisplay> chooseDisplay(benchmark::State& state, bool xvfb, const std::string& screen) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!xvfb) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        return nullptr;
    }
    unsetenv("SDL_VIDEODRIVER");
    auto display = std::make_unique<VirtualDisplay>(screen);
    if (!display->ready()) {
        state.SkipWithError("Xvfb did not start");
        return nullptr;
    }
    setenv("DISPLAY", display->name().c_str(), 1);
    return display;
}
// The argument says which: 1 for the virtual X server.
std::unique_ptr<VirtualDisplay> chooseDisplay(benchmark::State& state, const std::string& screen = "1080x1700") {
    return chooseDisplay(state, state.range(0) == 1, screen);
}

long voluntarySwitches(pid_t thread) {
    std::ifstream status("/proc/self/task/" + std::to_string(thread) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    return 0;
}

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The window host as the game runs it, with the build tree's audio plugin (none lies beside
// this program).
void runWindow(engine::Application& app) {
    engine::WindowHost host;
    host.setAudioPlugin(STACCATO_AUDIO_PLUGIN);
    host.run(app, gameConfig());
}

void quitHost() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// The floor a frame's cost is counted in: one memcpy of a w x h frame of 4-byte pixels, in
// microseconds, from and to memory beyond the caches, as a frame's pixels are.
double memcpyMicros(int w, int h) {
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    const std::size_t count = std::max<std::size_t>(3, (96u << 20) / bytes);
    std::vector<std::vector<std::uint8_t>> frames(count, std::vector<std::uint8_t>(bytes, 1));
    // The median of several rounds: a shared machine's memory is sometimes much slower.
    std::vector<double> rounds;
    for (int round = 0; round < 7; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < count; ++i)
            std::memcpy(frames[(i + 1) % count].data(), frames[i % count].data(), bytes);
        benchmark::DoNotOptimize(frames.front().data());
        rounds.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
                         static_cast<double>(count));
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

// The window's size on a display of each screen, by the 85%-of-height rule.
struct WindowCase {
    const char* screen;
    int width, height;
};
constexpr WindowCase kWindowCases[] = {{"1000x1336", 639, 1135}, {"1920x1080", 517, 918}, {"1000x1337", 640, 1136}};

// What it costs to sit on a page of the menu, left alone once `reach` has gone there.
void sitOnMenu(benchmark::State& state, const std::function<void()>& reach) {
    // A player's window of 639 x 1135.
    const auto display = chooseDisplay(state, kWindowCases[0].screen);
    if (state.range(0) == 1 && !display) return;
    engine::files::setResourceRoot(STACCATO_RESOURCES_DIR);
    auto store = engine::SqliteStore::open(":memory:");
    engine::Director::instance().setStore(store.get());
    constexpr double kSeconds = 2;
    double turns = 0, wakeUps = 0, cpu = 0, processCpu = 0;
    const pid_t mainThread = gettid();
    clockid_t mainClock{};
    pthread_getcpuclockid(pthread_self(), &mainClock);
    for (auto _ : state) {
        AppDelegate app;
        std::thread watcher([&] {
            std::this_thread::sleep_for(2s);  // past the splash
            reach();
            const long turns0 = loopTurns.load(), switches0 = voluntarySwitches(mainThread);
            const double cpu0 = cpuSeconds(mainClock), processCpu0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
            turns += static_cast<double>(loopTurns.load() - turns0);
            wakeUps += static_cast<double>(voluntarySwitches(mainThread) - switches0);
            cpu += cpuSeconds(mainClock) - cpu0;
            processCpu += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processCpu0;
            quitHost();
        });
        runWindow(app);
        watcher.join();
    }
    engine::Director::instance().setStore(nullptr);
    const double frames = kSeconds * 60 * static_cast<double>(state.iterations());
    state.counters["loopTurnsPerFrame"] = turns / frames;
    state.counters["wakeUpsPerFrame"] = wakeUps / frames;
    state.counters["cpuUsPerFrame"] = cpu / frames * 1e6;
    // Every thread's, the renderer's and the mixer's included.
    state.counters["processCpuUsPerFrame"] = processCpu / frames * 1e6;
    if (state.range(0) == 1) state.counters["x_memcpy"] = cpu / frames * 1e6 / memcpyMicros(kWindowCases[0].width, kWindowCases[0].height);
}

// The title page after its splash, left alone: its start button bobs for ever.
void BM_WindowIdleMenu(benchmark::State& state) {
    sitOnMenu(state, [] {});
}
BENCHMARK(BM_WindowIdleMenu)->Arg(0)->Arg(1)->ArgName("xvfb")->Iterations(1)->Unit(benchmark::kSecond);

void pressKey(SDL_Keycode key) {
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = key;
    SDL_PushEvent(&press);
    press.type = SDL_KEYUP;
    SDL_PushEvent(&press);
}

// The settings page, where nothing moves, reached by its key from the title page.
void BM_WindowStillMenu(benchmark::State& state) {
    sitOnMenu(state, [] {
        pressKey(SDLK_LEFT);
        std::this_thread::sleep_for(1s);  // past the slide
    });
}
BENCHMARK(BM_WindowStillMenu)->Arg(0)->Arg(1)->ArgName("xvfb")->Iterations(1)->Unit(benchmark::kSecond);

// The mode grid, opened by the start button's key: its cells are still, but for the one in
// focus.
void BM_WindowGridMenu(benchmark::State& state) {
    sitOnMenu(state, [] {
        pressKey(SDLK_RETURN);
        std::this_thread::sleep_for(1s);  // past the slide
    });
}
BENCHMARK(BM_WindowGridMenu)->Arg(0)->Arg(1)->ArgName("xvfb")->Iterations(1)->Unit(benchmark::kSecond);

// The colour scene, opened by its key from the title page: its preview's tiles run for ever.
void BM_WindowColourScene(benchmark::State& state) {
    sitOnMenu(state, [] {
        pressKey(SDLK_RIGHT);
        std::this_thread::sleep_for(1s);
    });
}
BENCHMARK(BM_WindowColourScene)->Arg(1)->ArgName("xvfb")->Iterations(1)->Unit(benchmark::kSecond);

// Asks the host to quit as soon as it is asked for its first scene, and notes when that was.
class FirstSceneApp : public engine::Application {
public:
    bool launched() override {
        launchedAt = std::chrono::steady_clock::now();
        engine::Director::instance().runWithScene(engine::Scene::create().get());
        quitHost();
        return true;
    }
    void enteredBackground() override {}
    void willEnterForeground() override {}
    std::chrono::steady_clock::time_point launchedAt;
};

void BM_WindowStartToFirstScene(benchmark::State& state) {
    const auto display = chooseDisplay(state);
    if (state.range(0) == 1 && !display) return;
    unsetenv("SDL_AUDIODRIVER");  // a machine without a sound card looks for one and fails
    for (auto _ : state) {
        FirstSceneApp app;
        const auto start = std::chrono::steady_clock::now();
        runWindow(app);
        state.SetIterationTime(std::chrono::duration<double>(app.launchedAt - start).count());
    }
}
BENCHMARK(BM_WindowStartToFirstScene)->Arg(0)->Arg(1)->ArgName("xvfb")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Once SDL's device has opened and `settle` has passed, `listener` sees every buffer as it is
// mixed. The mixer's rate, or 0 if the device did not open within two seconds.
int listenToTheMixer(void (*listener)(void*, Uint8*, int), std::chrono::milliseconds settle) {
    int frequency = 0;
    for (int i = 0; i < 100 && !Mix_QuerySpec(&frequency, nullptr, nullptr); ++i) std::this_thread::sleep_for(20ms);
    Mix_SetPostMix(listener, nullptr);
    std::this_thread::sleep_for(settle);
    return frequency;
}

// A click at x, y (logical units, y down) as SDL gives it to the host; when it was pushed.
Uint64 click(int x, int y) {
    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, x, y), up = mouseButton(SDL_MOUSEBUTTONUP, x, y);
    const Uint64 at = SDL_GetPerformanceCounter();
    down.button.timestamp = SDL_GetTicks();
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
    return at;
}

// A board of one layer that plays a short tone on every touch.
class ToneApp : public engine::Application {
public:
    bool launched() override {
        engine::Ptr<engine::Scene> scene = engine::Scene::create();
        engine::Ptr<ToneLayer> layer = engine::make<ToneLayer>();
        layer->setTouchEnabled(true);
        scene->addChild(layer.get());
        engine::Director::instance().audio().preload("tone.wav");
        engine::Director::instance().runWithScene(scene.get());
        return true;
    }
    void enteredBackground() override {}
    void willEnterForeground() override {}

private:
    class ToneLayer : public engine::Layer {
    public:
        void touchesBegan(const std::vector<engine::Touch*>&) override {
            engine::Director::instance().audio().play("tone.wav");
        }
    };
};

std::atomic<bool> armed{false};
std::atomic<Uint64> heardAt{0};

// On the audio thread, after each buffer is mixed: the first one with sound in it since the
// tap was armed.
void listen(void*, Uint8* stream, int length) {
    if (!armed.load(std::memory_order_acquire)) return;
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    if (std::any_of(samples, samples + length / 2, [](Sint16 s) { return s != 0; })) {
        heardAt.store(SDL_GetPerformanceCounter(), std::memory_order_release);
        armed.store(false, std::memory_order_release);
    }
}

void BM_TapToMixedNote(benchmark::State& state) {
    const auto display = chooseDisplay(state);
    if (state.range(0) == 1 && !display) return;
    engine::testing::SoundFolder folder;
    folder.wav("tone.wav", 48000, 1, engine::testing::squareWave(48000, 0.02));
    engine::files::setResourceRoot(folder.path());
    constexpr int kTaps = 200;
    std::vector<double> ms;
    for (auto _ : state) {
        ToneApp app;
        std::thread tapper([&] {
            const int frequency = listenToTheMixer(listen, 200ms);
            unsigned jitter = 1;
            for (int i = 0; i < kTaps && frequency; ++i) {
                heardAt.store(0);
                armed.store(true, std::memory_order_release);
                const Uint64 tappedAt = click(320, 568);
                for (int wait = 0; wait < 200 && armed.load(std::memory_order_acquire); ++wait)
                    std::this_thread::sleep_for(1ms);
                if (const Uint64 heard = heardAt.load(std::memory_order_acquire))
                    ms.push_back(static_cast<double>(heard - tappedAt) * 1000 /
                                 static_cast<double>(SDL_GetPerformanceFrequency()));
                armed.store(false);
                // The tone has ended before the next tap, which comes at no fixed point of the
                // audio thread's period.
                jitter = jitter * 1103515245 + 12345;
                std::this_thread::sleep_for(std::chrono::microseconds(30000 + (jitter >> 8) % 10000));
            }
            Mix_SetPostMix(nullptr, nullptr);
            quitHost();
        });
        runWindow(app);
        tapper.join();
    }
    if (ms.size() < kTaps / 2) {
        state.SkipWithError("most taps were never heard");
        return;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["medianMs"] = ms[ms.size() / 2];
    state.counters["p95Ms"] = ms[ms.size() * 95 / 100];
    state.counters["heard"] = static_cast<double>(ms.size());
}
BENCHMARK(BM_TapToMixedNote)->Arg(0)->Arg(1)->ArgName("xvfb")->Iterations(1)->Unit(benchmark::kSecond);


// A note's way out of a game: a tap on Classic's tile in the window, through the host's input,
// the scene's judging and the mixer, until the buffer that holds the note's first samples
// has been played out (SDL's dummy driver takes a buffer's length to play one, as a sound
// card does, and asks for the next one when it has).
//
// The note's buffer is known by the mixer's voice it was started on: an effect on the voice
// sees its first samples as they are mixed.
std::atomic<int> startedChannel{-1};
std::atomic<bool> noteMixed{false};
std::atomic<Uint64> noteMixedAt{0}, notePlayedOutAt{0};

// On the audio thread, for each voice mixed into a buffer.
void voiceMixed(int channel, void*, int, void*) {
    if (channel == startedChannel.load(std::memory_order_acquire) && !noteMixed.exchange(true))
        noteMixedAt.store(SDL_GetPerformanceCounter(), std::memory_order_release);
}

}  // namespace

extern "C" int Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
    using Play = int (*)(int, Mix_Chunk*, int, int);
    static const auto mixer = reinterpret_cast<Play>(dlsym(RTLD_NEXT, "Mix_PlayChannelTimed"));
    const int started = mixer(channel, chunk, loops, ticks);
    // A voice's effects go when it is started again or done: the note's is added after it starts.
    if (int none = -1; started >= 0 && startedChannel.compare_exchange_strong(none, started))
        Mix_RegisterEffect(started, voiceMixed, nullptr, nullptr);
    return started;
}

namespace {

// On the audio thread, once a buffer is mixed: the device asked for it when it had played
// the one before.
void bufferMixed(void*, Uint8*, int) {
    if (noteMixed.load(std::memory_order_acquire) && !notePlayedOutAt.load(std::memory_order_acquire) &&
        SDL_GetPerformanceCounter() > noteMixedAt.load(std::memory_order_acquire)) {
        // The first call after the note's own buffer.
        static Uint64 seenFor = 0;
        const Uint64 mixedAt = noteMixedAt.load();
        if (seenFor != mixedAt) {
            seenFor = mixedAt;
            return;
        }
        notePlayedOutAt.store(SDL_GetPerformanceCounter(), std::memory_order_release);
    }
}

// A mode's scene started at once, with `everyTick` called on its board after every tick.
class BoardApp : public engine::Application {
public:
    BoardApp(engine::Ptr<engine::Scene> (*scene)(), std::function<void(engine::Node& board)> everyTick)
        : scene_(scene), everyTick_(std::move(everyTick)) {}
    bool launched() override {
        engine::Ptr<engine::Scene> scene = scene_();
        engine::Director::instance().runWithScene(scene.get());
        engine::Director::instance().scheduler().schedule(
            scene.get(), "player", [this, board = scene->children().front().get()](float) { everyTick_(*board); }, 0, 0,
            -1);
        return true;
    }
    void enteredBackground() override {}
    void willEnterForeground() override {}

private:
    engine::Ptr<engine::Scene> (*scene_)();
    std::function<void(engine::Node& board)> everyTick_;
};

void BM_TapToPlayedNote(benchmark::State& state) {
    const auto display = chooseDisplay(state);
    if (state.range(0) == 1 && !display) return;
    engine::files::setResourceRoot(STACCATO_RESOURCES_DIR);
    auto store = engine::SqliteStore::open(":memory:");
    engine::Director::instance().setStore(store.get());
    // Fewer than a run's rows: every tap is a correct one, and the run never ends.
    constexpr int kTaps = 40;
    std::vector<double> mixedMs, playedMs;
    for (auto _ : state) {
        // The main thread says where the tile to tap is.
        std::atomic<float> tileX{-1}, tileY{-1};
        BoardApp app(&Classic::scene, [&](engine::Node& board) {
            const auto at = HeadlessGame::lowestDarkTileOf(board);
            tileX = at ? at->x : -1;
            tileY = at ? at->y : -1;
        });
        std::thread tapper([&] {
            const int frequency = listenToTheMixer(bufferMixed, 500ms);
            unsigned jitter = 1;
            for (int i = 0; i < kTaps && frequency; ++i) {
                const float x = tileX, y = tileY;
                if (x < 0) {
                    std::this_thread::sleep_for(5ms);
                    continue;
                }
                noteMixed = false;
                notePlayedOutAt = 0;
                startedChannel = -1;
                // Logical units, y down, as SDL hands the host a click.
                const Uint64 tappedAt = click(static_cast<int>(x), static_cast<int>(1136 - y));
                for (int wait = 0; wait < 300 && !notePlayedOutAt.load(std::memory_order_acquire); ++wait)
                    std::this_thread::sleep_for(1ms);
                const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
                if (const Uint64 out = notePlayedOutAt.load(std::memory_order_acquire)) {
                    mixedMs.push_back(static_cast<double>(noteMixedAt.load() - tappedAt) / perMs);
                    playedMs.push_back(static_cast<double>(out - tappedAt) / perMs);
                }
                // The board has slid on before the next tap, which comes at no fixed point of
                // the audio thread's period.
                jitter = jitter * 1103515245 + 12345;
                std::this_thread::sleep_for(std::chrono::microseconds(150000 + (jitter >> 8) % 10000));
            }
            Mix_SetPostMix(nullptr, nullptr);
            for (int c = 0; c < Mix_AllocateChannels(-1); ++c) Mix_UnregisterAllEffects(c);
            quitHost();
        });
        runWindow(app);
        tapper.join();
    }
    engine::Director::instance().setStore(nullptr);
    if (playedMs.size() < kTaps / 2) {
        state.SkipWithError("most taps were never heard");
        return;
    }
    std::sort(mixedMs.begin(), mixedMs.end());
    std::sort(playedMs.begin(), playedMs.end());
    state.counters["medianMs"] = playedMs[playedMs.size() / 2];
    state.counters["p95Ms"] = playedMs[playedMs.size() * 95 / 100];
    state.counters["mixedMedianMs"] = mixedMs[mixedMs.size() / 2];
    state.counters["heard"] = static_cast<double>(playedMs.size());
}
BENCHMARK(BM_TapToPlayedNote)->Arg(0)->Arg(1)->ArgName("xvfb")->Iterations(1)->Unit(benchmark::kSecond);

// Gaps over 20 ms between `presents`, and the longest, in seconds.
struct Pacing {
    std::size_t gaps = 0;
    double longest = 0;
};
Pacing pacingOf(const std::vector<double>& presents) {
    Pacing pacing;
    for (std::size_t i = 1; i < presents.size(); ++i) {
        const double gap = presents[i] - presents[i - 1];
        pacing.longest = std::max(pacing.longest, gap);
        pacing.gaps += gap > 0.020;
    }
    return pacing;
}

void BM_WindowArcadeFrame(benchmark::State& state) {
    const WindowCase& size = kWindowCases[state.range(0)];
    const auto display = chooseDisplay(state, true, size.screen);
    if (!display) return;
    const BusyMachine others(state.range(1) == 1 ? BusyMachine::justBelowTheCores() : 0);
    engine::files::setResourceRoot(STACCATO_RESOURCES_DIR);
    auto store = engine::SqliteStore::open(":memory:");
    engine::Director::instance().setStore(store.get());
    constexpr double kSeconds = 10;  // 600 frames
    double cpu = 0, processCpu = 0, frames = 0;
    std::size_t gaps = 0;
    double longest = 0;
    clockid_t mainClock{};
    pthread_getcpuclockid(pthread_self(), &mainClock);
    bool missed = false;
    for (auto _ : state) {
        // A player who taps the lowest dark tile before every tick.
        std::atomic<bool> running{true};
        int touch = 0;
        BoardApp app(&Arcade::scene, [&](engine::Node& board) {
            if (const auto at = HeadlessGame::lowestDarkTileOf(board)) {
                engine::HostInput& input = engine::Director::instance().input();
                input.touchBegan({++touch, *at});
                input.touchEnded({touch, *at});
            }
            running = static_cast<engine::Layer&>(board).isTouchEnabled();
        });
        std::thread watcher([&] {
            std::this_thread::sleep_for(1500ms);  // the board runs and its pictures are decoded
            presents.clear();
            presents.reserve(2000);
            const double cpu0 = cpuSeconds(mainClock), processCpu0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            notingPresents = true;
            std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
            notingPresents = false;
            cpu += cpuSeconds(mainClock) - cpu0;
            processCpu += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processCpu0;
            quitHost();
        });
        runWindow(app);
        watcher.join();
        missed = missed || !running;
        frames += static_cast<double>(presents.size());
        const Pacing pacing = pacingOf(presents);
        gaps += pacing.gaps;
        longest = std::max(longest, pacing.longest);
    }
    engine::Director::instance().setStore(nullptr);
    if (missed) {
        state.SkipWithError("the player missed a tile");
        return;
    }
    const double floor = memcpyMicros(size.width, size.height);
    const double perFrame = cpu / std::max(1.0, frames) * 1e6;
    state.counters["cpuUsPerFrame"] = perFrame;
    state.counters["processCpuUsPerFrame"] = processCpu / std::max(1.0, frames) * 1e6;
    state.counters["memcpyUs"] = floor;
    state.counters["x_memcpy"] = perFrame / floor;
    state.counters["presents"] = frames;
    state.counters["gapsOver20ms"] = static_cast<double>(gaps);
    state.counters["longestGapMs"] = longest * 1e3;
}
BENCHMARK(BM_WindowArcadeFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"size", "busy"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The floor for pacing: SDL's software renderer draws the floor frame into a window of a
// player's size (639 x 1135) and presents it, asleep until each 60 Hz tick. No game, no
// sound, no other thread.
void BM_BareWindowPacing(benchmark::State& state) {
    const auto display = chooseDisplay(state, true, kWindowCases[0].screen);
    if (!display) return;
    const BusyMachine others(state.range(0) == 1 ? BusyMachine::justBelowTheCores() : 0);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, kWindowCases[0].width, kWindowCases[0].height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    constexpr int kFrames = 690;  // the first 90 (1.5 s) settle the window, as in play
    std::vector<double> shown;
    shown.reserve(kFrames);
    Pacing pacing;
    for (auto _ : state) {
        shown.clear();
        timespec next{};
        clock_gettime(CLOCK_MONOTONIC, &next);
        for (int frame = 0; frame < kFrames; ++frame) {
            for (SDL_Event e; SDL_PollEvent(&e);) {
            }
            drawFloorFrame(renderer);
            SDL_RenderPresent(renderer);
            timespec t{};
            clock_gettime(CLOCK_MONOTONIC, &t);
            if (frame >= 90) shown.push_back(static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9);
            next.tv_nsec += 16'666'667;
            if (next.tv_nsec >= 1'000'000'000) {
                next.tv_nsec -= 1'000'000'000;
                ++next.tv_sec;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        }
        pacing = pacingOf(shown);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.counters["presents"] = static_cast<double>(shown.size());
    state.counters["gapsOver20ms"] = static_cast<double>(pacing.gaps);
    state.counters["longestGapMs"] = pacing.longest * 1e3;
}
BENCHMARK(BM_BareWindowPacing)->Arg(0)->Arg(1)->ArgName("busy")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
