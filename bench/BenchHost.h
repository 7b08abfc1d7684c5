#pragma once
// The headless services a bench plays a mode on, seeded so that every run lays out the same
// board. The frame and the sound backend are shared by every run, as by every scene of the
// game: the sounds decode once.

#include <memory>

#include "app/GameConfig.h"
#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/host/headless/HeadlessHost.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/store/sqlite/SqliteStore.h"

struct BenchHost {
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

    BenchHost() {
        host.setContentFolder(STACCATO_RESOURCES_DIR);
        host.setSeed(1);
        host.setStore(store.get());
    }
};
