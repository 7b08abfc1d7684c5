#pragma once
// Cost of a started scrolling board: one scroll tick, with and without its software-drawn
// frame, fresh and after a long run (tiles are recycled, so a long run must cost the same).

#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameConfig.h"
#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/host/headless/HeadlessHost.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/store/sqlite/SqliteStore.h"

// A run of a scrolling mode on the headless services, kept alive by a player who taps the
// lowest dark tile as soon as it shows.
template <class Mode>
struct ScrollingRun {
    // Shared by every run, as by every scene of the game: the sounds decode once.
    static engine::SdlRenderer& renderer() {
        static std::unique_ptr<engine::SdlRenderer> r = engine::SdlRenderer::offscreen(gameConfig().designSize);
        return *r;
    }
    static engine::HeadlessAudio& audio() {
        static engine::HeadlessAudio a;
        return a;
    }
    std::unique_ptr<engine::SqliteStore> store = engine::SqliteStore::open(":memory:");
    engine::HeadlessHost host{renderer(), audio()};
    int touch = 0;

    ScrollingRun() {
        host.setContentFolder(STACCATO_RESOURCES_DIR);
        host.setSeed(1);
        host.setStore(store.get());
        engine::Director::instance().runWithScene(Mode::scene().get());
        engine::Director::instance().tick();
    }

    engine::Node& layer() const { return *engine::Director::instance().runningScene()->children().front(); }
    bool running() const { return static_cast<engine::Layer&>(layer()).isTouchEnabled(); }

    void tapLowestDarkTile() {
        engine::Node* lowest = nullptr;
        for (const auto& child : layer().children())
            if (child->tag() == 0 && child->zOrder() == 1 && (!lowest || child->y() < lowest->y())) lowest = child.get();
        if (!lowest || lowest->y() + lowest->contentSize().height / 2 >= 1136) return;
        const engine::Vec2 at =
            lowest->position() + engine::Vec2(lowest->contentSize().width / 2, lowest->contentSize().height / 2);
        engine::Director::instance().touches().began({{++touch, at}});
        engine::Director::instance().touches().ended({{touch, at}});
    }
    void play(long ticks) {
        for (long i = 0; i < ticks; ++i) {
            tapLowestDarkTile();
            engine::Director::instance().tick();
        }
    }
};

// The argument is how many ticks the run had lasted before the measured ones.
template <class Mode, bool withFrame>
void scrollTick(benchmark::State& state) {
    std::unique_ptr<ScrollingRun<Mode>> run;
    auto start = [&] {
        run.reset();
        run = std::make_unique<ScrollingRun<Mode>>();
        run->play(state.range(0) + 1);  // the first tap starts the board
    };
    start();
    long sinceStart = 0;
    for (auto _ : state) {
        // A fresh run now and then keeps the speed near the one being measured.
        state.PauseTiming();
        if (++sinceStart > 2000) {
            start();
            sinceStart = 0;
        }
        run->tapLowestDarkTile();
        state.ResumeTiming();
        engine::Director::instance().tick();
        if constexpr (withFrame) engine::Director::instance().drawFrame();
    }
    if (!run->running()) state.SkipWithError("the player missed a tile");
}
