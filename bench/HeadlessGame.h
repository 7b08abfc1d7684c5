#pragma once
// A mode's scene running on the headless services, as the benchmarks measure it: the frame
// and the sounds shared by every run (the notes decode once), a store in memory.

#include <memory>
#include <optional>

#include "app/GameConfig.h"
#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/host/headless/HeadlessHost.h"
#include "engine/input/HostInput.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/sqlite/SqliteStore.h"

struct HeadlessGame {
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

    // The scene is made once the services are there: building it reads the store.
    explicit HeadlessGame(engine::Ptr<engine::Scene> (*scene)()) {
        host.setContentFolder(STACCATO_RESOURCES_DIR);
        host.setSeed(1);
        host.setStore(store.get());
        engine::Director::instance().runWithScene(scene().get());
    }
    engine::Node& layer() const { return *engine::Director::instance().runningScene()->children().front(); }

    // The middle of the lowest live dark tile once it shows; nullopt while none does.
    std::optional<engine::Vec2> lowestDarkTile() const { return lowestDarkTileOf(layer()); }
    static std::optional<engine::Vec2> lowestDarkTileOf(const engine::Node& board) {
        engine::Node* lowest = nullptr;
        for (const auto& child : board.children())
            if (child->tag() == 0 && child->zOrder() == 1 && (!lowest || child->y() < lowest->y())) lowest = child.get();
        if (!lowest || lowest->y() + lowest->contentSize().height / 2 >= 1136) return std::nullopt;
        return lowest->position() + engine::Vec2(lowest->contentSize().width / 2, lowest->contentSize().height / 2);
    }
    // A tap as the hosts deliver it, where a recorder would see it.
    void tap(engine::Vec2 at) {
        engine::HostInput& input = engine::Director::instance().input();
        input.touchBegan({++touch, at});
        input.touchEnded({touch, at});
    }
    // A player's tap on the lowest live dark tile once it shows; false while none does.
    bool tapLowestDarkTile() {
        const std::optional<engine::Vec2> at = lowestDarkTile();
        if (at) tap(*at);
        return at.has_value();
    }
    int touch = 0;
};
