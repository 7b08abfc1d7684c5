#pragma once
// A running game on the headless host: the director with an offscreen frame, silent audio that
// remembers what it played, and a settings store in a fresh folder.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameConfig.h"
#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/files/Resources.h"
#include "engine/files/WritableFolder.h"
#include "engine/host/headless/HeadlessHost.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "engine/system/Language.h"
#include "engine/system/Random.h"
#include "tests/support/TempFolder.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(renderer);
        host_.emplace(*renderer, audio);
        host_->setContentFolder(STACCATO_RESOURCES_DIR);
        host_->setDataFolder(data.path);
        host_->setLanguage("en");
        host_->setSeed(7);
        reopenStore();
    }

    // Before the store goes: leaving the running scene may still write to it.
    void TearDown() override { host_.reset(); }

    void reopenStore() {
        host_->setStore(nullptr);
        store.reset();
        store = engine::SqliteStore::open(data / "settings.sqlite");
        host_->setStore(storeForTheGame());
    }

    // What the game talks to; a fixture may put a recording store in front of the real one.
    virtual engine::Store* storeForTheGame() { return store.get(); }

    // Runs the scene and lets the director switch to it.
    void show(engine::Ptr<engine::Scene> scene) {
        ASSERT_TRUE(scene);
        engine::Director::instance().replaceScene(scene.get());
        ticks(1);
        audio.takePlayed();
    }

    static void ticks(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().tick();
    }

    static void tap(float x, float y, int id = 0) {
        auto& touches = engine::Director::instance().touches();
        touches.began({{id, {x, y}}});
        touches.ended({{id, {x, y}}});
    }

    std::vector<std::string> played() { return audio.takePlayed(); }

    // Every node below `root` that passes `keep`, in drawing order.
    static std::vector<engine::Node*> find(engine::Node* root, const std::function<bool(engine::Node*)>& keep) {
        std::vector<engine::Node*> out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (keep(n)) out.push_back(n);
            for (const auto& c : n->children()) walk(c.get());
        };
        walk(root);
        return out;
    }

    static std::vector<engine::Node*> labelsWithText(engine::Node* root, const std::string& text) {
        return find(root, [&](engine::Node* n) { return std::string(n->kind()) == "label" && n->text() == text; });
    }

    static engine::Node* runningLayer() {
        engine::Scene* s = engine::Director::instance().runningScene();
        return s && !s->children().empty() ? s->children().front().get() : nullptr;
    }

    engine::Image frame() {
        engine::Director::instance().drawFrame();
        return renderer->readFrame().value_or(engine::Image());
    }

    // One frame and one sound backend for the whole program: decoding the notes and drawing
    // the fonts once keeps the tests quick.
    static std::unique_ptr<engine::SdlRenderer>& sharedRenderer() {
        static std::unique_ptr<engine::SdlRenderer> r = engine::SdlRenderer::offscreen(gameConfig().designSize);
        return r;
    }
    static engine::HeadlessAudio& sharedAudio() {
        static engine::HeadlessAudio a;
        return a;
    }

    TempFolder data;
    std::unique_ptr<engine::SdlRenderer>& renderer = sharedRenderer();
    engine::HeadlessAudio& audio = sharedAudio();
    std::unique_ptr<engine::SqliteStore> store;

private:
    std::optional<engine::HeadlessHost> host_;
};
