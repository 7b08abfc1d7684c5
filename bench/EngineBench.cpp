// Frame cost of a board-like scene, and start-up of the headless game.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/action/Ease.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "app/GameConfig.h"
#include "engine/host/headless/HeadlessHost.h"
#include "engine/nodes/Label.h"
#include "engine/scene/ColorRect.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

extern char** environ;

namespace {

// White ground, fifty tiles sliding a row at a time, grid lines and a few labels: 60 nodes.
Ptr<Scene> boardScene() {
    Ptr<Scene> scene = Scene::create();
    scene->addChild(ColorRect::create({255, 255, 255, 255}).get(), -2);
    for (int r = 0; r < 47; ++r) {
        Ptr<ColorRect> tile = ColorRect::create({30, 30, 30, 255}, 160, 284);
        tile->setPosition(static_cast<float>((r * 7) % 4) * 160, static_cast<float>(r + 1) * 284);
        tile->runAction(RepeatForever::create(Sequence::create(
                            {EaseSineOut::create(MoveBy::create(0.15f, {0, -284})), MoveBy::create(0.15f, {0, 284})}))
                            .get());
        scene->addChild(tile.get(), 1);
    }
    for (int i = 1; i <= 3; ++i) {
        scene->addChild(ColorRect::create({0, 0, 0, 150}, 2, 1136).get(), 6);
        scene->addChild(ColorRect::create({0, 0, 0, 150}, 640, 2).get(), 6);
    }
    for (int i = 0; i < 6; ++i) {
        Ptr<Label> label = Label::create(i == 0 ? "12.345" : "Start", "Arial-BoldMT", 50);
        label->setPosition(320, 1086 - i * 100.0f);
        scene->addChild(label.get(), 8);
    }
    return scene;
}

struct Board {
    std::unique_ptr<HeadlessHost> host = HeadlessHost::open(gameConfig().designSize);
    Board() {
        Director::instance().runWithScene(boardScene().get());
        Director::instance().tick();
    }
};

void BM_TickAndSoftwareFrame(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        Director::instance().tick();
        Director::instance().drawFrame();
    }
}
BENCHMARK(BM_TickAndSoftwareFrame)->Unit(benchmark::kMicrosecond);

void BM_TickAlone(benchmark::State& state) {
    Board board;
    for (auto _ : state) Director::instance().tick();
}
BENCHMARK(BM_TickAlone)->Unit(benchmark::kMicrosecond);

// The whole program: launch, preload the first scene, draw its first frame, quit.
void BM_HeadlessStartupToFirstFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("staccato-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "first-frame.txt";
    std::ofstream(script) << "tick 1\nshot " << (dir / "first.png").string() << "\nquit\n";
    const std::string binary = STACCATO_BINARY, data = dir.string(), scriptPath = script.string();
    for (auto _ : state) {
        const char* argv[] = {binary.c_str(), "--headless", "--seed", "1", "--data", data.c_str(),
                              "--script", scriptPath.c_str(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, binary.c_str(), &quiet, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("cannot start the game");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        posix_spawn_file_actions_destroy(&quiet);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

