// A Classic run in progress: the clock rewrites its label every tick.
#include <benchmark/benchmark.h>

#include "app/GameConfig.h"
#include "engine/host/headless/HeadlessHost.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "modes/classic/Classic.h"

#include <filesystem>
#include <unistd.h>

using namespace engine;

namespace {

void BM_ClassicTickWithRunningClock(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("staccato-classic-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto store = SqliteStore::open(dir / "settings.sqlite");
    auto host = HeadlessHost::open(gameConfig().designSize);
    host->setContentFolder(STACCATO_RESOURCES_DIR);
    host->setStore(store.get());
    Director& d = Director::instance();
    d.runWithScene(Classic::scene().get());
    d.tick();
    // The first tap, on the current row's dark tile, starts the clock.
    Node* layer = d.runningScene()->children().front().get();
    const auto kids = layer->children();  // the tap removes the Start label
    for (const auto& n : kids) {
        if (n->tag() != 0 || n->y() != 284) continue;
        d.touches().began({{1, {n->x() + 80, 426}}});
        d.touches().ended({{1, {n->x() + 80, 426}}});
    }
    for (auto _ : state) {
        d.tick();
        if (state.range(0)) d.drawFrame();
    }
    host.reset();
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ClassicTickWithRunningClock)->Arg(0)->Arg(1)->ArgName("drawn")->Unit(benchmark::kMicrosecond);

}  // namespace
