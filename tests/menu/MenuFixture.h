#pragma once
// The menu in a headless game: the director with an offscreen frame, silent audio that
// remembers what it played, and a settings store in a fresh folder, seen through a store that
// writes down every read and write in order.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/StoredKeys.h"
#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/files/Resources.h"
#include "engine/files/WritableFolder.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/ColorRect.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "engine/system/Language.h"
#include "engine/system/Random.h"
#include "framework/ModeLayer.h"
#include "menu/StartLayer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/GameFixture.h"
#include "tests/engine/render/Pixels.h"

// Passes everything to the real store and keeps a line per call: "read soundMode",
// "write pageNum 1", "write isLogoOn true".
class RecordingStore : public engine::Store {
public:
    explicit RecordingStore(engine::Store& inner) : inner_(inner) {}

    bool readBool(const std::string& key, bool fallback) override {
        traffic.push_back("read " + key);
        return inner_.readBool(key, fallback);
    }
    int readInt(const std::string& key, int fallback) override {
        traffic.push_back("read " + key);
        return inner_.readInt(key, fallback);
    }
    float readFloat(const std::string& key, float fallback) override {
        traffic.push_back("read " + key);
        return inner_.readFloat(key, fallback);
    }
    void writeBool(const std::string& key, bool value) override {
        traffic.push_back("write " + key + (value ? " true" : " false"));
        inner_.writeBool(key, value);
    }
    void writeInt(const std::string& key, int value) override {
        traffic.push_back("write " + key + " " + std::to_string(value));
        inner_.writeInt(key, value);
    }
    void writeFloat(const std::string& key, float value) override {
        traffic.push_back("write " + key + " " + std::to_string(value));
        inner_.writeFloat(key, value);
    }
    engine::Kept<int> writeIntIfBetter(const std::string& key, int value, int fallback, engine::Better better,
                                       const engine::Entries& withIt) override {
        traffic.push_back("write " + key + " if better " + std::to_string(value));
        return inner_.writeIntIfBetter(key, value, fallback, better, withIt);
    }
    engine::Kept<float> writeFloatIfBetter(const std::string& key, float value, float fallback,
                                           engine::Better better, const engine::Entries& withIt) override {
        traffic.push_back("write " + key + " if better " + std::to_string(value));
        return inner_.writeFloatIfBetter(key, value, fallback, better, withIt);
    }
    std::optional<std::string> readAsText(const std::string& key) override { return inner_.readAsText(key); }

    std::vector<std::string> traffic;

private:
    engine::Store& inner_;
};

// The window in design units.
inline constexpr float kWindowWidth = 640, kWindowHeight = 1136;

class MenuFixture : public GameFixture {
protected:
    static constexpr float W = kWindowWidth, H = kWindowHeight;
    static constexpr float kCellWidth = W / 3, kCellHeight = (H - 100) / 7, kRowHeight = (H - 100) / kSettingsRows;

    // The way back from a mode's result panel, as the game sets it when it starts.
    void SetUp() override {
        GameFixture::SetUp();
        ModeLayer::setMenuScene([] { return StartLayer::scene(); });
    }

    // Every read and write of the game goes through the recording store.
    engine::Store* storeForTheGame() override {
        recording = std::make_unique<RecordingStore>(*GameFixture::store);
        return recording.get();
    }
    RecordingStore& traffic() { return *recording; }

    // Builds a menu, lets the director switch to it (one tick) and forgets what was played
    // and stored so far.
    StartLayer* openMenu(Launcher launcher = Launcher::standard()) {
        engine::Ptr<engine::Scene> scene = StartLayer::scene(std::move(launcher));
        engine::Director::instance().replaceScene(scene.get());
        ticks(1);
        audio.takePlayed();
        traffic().traffic.clear();
        return menu();
    }

    // A menu already past its splash, on the page `page`, the way a player gets there.
    StartLayer* openMenuOnPage(int page, Launcher launcher = Launcher::standard()) {
        keys::write(keys::isLogoOn, false);
        StartLayer* m = openMenu(std::move(launcher));
        if (page == 2) tap(W / 2, 0.38f * H);   // the start button
        if (page == 3) tap(0.25f * W, 0.2f * H);  // the settings button
        ticks(20);
        audio.takePlayed();
        traffic().traffic.clear();
        EXPECT_EQ(m->currentPage(), page);
        return m;
    }

    // The menu layer of the running scene, or null when another scene runs.
    static StartLayer* menu() {
        engine::Scene* s = engine::Director::instance().runningScene();
        if (!s || s->children().empty()) return nullptr;
        return dynamic_cast<StartLayer*>(s->children().front().get());
    }

    // The centre of a grid cell on screen while the grid page shows.
    static engine::Vec2 cellCentre(int column, int row) {
        return {(static_cast<float>(column) + 0.5f) * kCellWidth, 100 + (static_cast<float>(row) + 0.5f) * kCellHeight};
    }
    // The centre of a settings row (0 at the top) on screen while the settings page shows.
    static engine::Vec2 rowCentre(SettingsRow row) {
        const float fromTop = static_cast<float>(static_cast<int>(row));
        return {W / 2, 100 + (static_cast<float>(kSettingsRows) - 0.5f - fromTop) * kRowHeight};
    }

    static engine::Label* labelWithText(engine::Node* root, const std::string& text) {
        auto found = find(root, [&](engine::Node* n) { return std::string(n->kind()) == "label" && n->text() == text; });
        return found.size() == 1 ? static_cast<engine::Label*>(found.front()) : nullptr;
    }
    // The pictures shown below `root`, an image button counted once (not its two sprites).
    static std::vector<std::string> imagesBelow(engine::Node* root) {
        auto shown = [](engine::Node* n) {
            return !n->image().empty() && !(n->parent() && std::string(n->parent()->kind()) == "button");
        };
        std::vector<std::string> names;
        for (engine::Node* n : find(root, shown)) names.push_back(n->image());
        return names;
    }

    // A stand-in for a mode's scene, all red, that counts how often it was made.
    static constexpr engine::Color4B kStandInRed{255, 0, 0, 255};
    static SceneFactory countingScene(int& made, std::function<void()> alsoDo = nullptr) {
        return [&made, alsoDo] {
            ++made;
            if (alsoDo) alsoDo();
            engine::Ptr<engine::Scene> scene = engine::Scene::create();
            scene->addChild(engine::ColorRect::create(kStandInRed).get());
            return scene;
        };
    }

    std::unique_ptr<RecordingStore> recording;
};
