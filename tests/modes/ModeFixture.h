#pragma once
// A mode scene on the director the way the headless game runs it: the software renderer
// drawing offscreen, sound that only keeps a list of what played, and a settings store in a
// fresh temporary folder. Tests tap at design coordinates, advance ticks and read the node
// tree, the store, the sounds and the pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/files/Resources.h"
#include "engine/files/WritableFolder.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/log/Log.h"
#include "engine/nodes/Label.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/ColorRect.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "engine/system/Language.h"
#include "engine/system/Random.h"
#include "tests/engine/render/Pixels.h"
#include "framework/ModeLayer.h"
#include "menu/StartLayer.h"
#include "tests/support/GameFixture.h"

// The settings store, remembering which keys were written: "not stored" is then something a
// test can see even when the value would not have changed.
class WatchedStore : public engine::Store {
public:
    explicit WatchedStore(engine::Store& inner) : inner_(inner) {}
    bool readBool(const std::string& key, bool fallback) override { return inner_.readBool(key, fallback); }
    int readInt(const std::string& key, int fallback) override { return inner_.readInt(key, fallback); }
    float readFloat(const std::string& key, float fallback) override { return inner_.readFloat(key, fallback); }
    std::optional<std::string> readAsText(const std::string& key) override { return inner_.readAsText(key); }
    void writeBool(const std::string& key, bool value) override {
        written.insert(key);
        inner_.writeBool(key, value);
    }
    void writeInt(const std::string& key, int value) override {
        written.insert(key);
        inner_.writeInt(key, value);
    }
    void writeFloat(const std::string& key, float value) override {
        written.insert(key);
        inner_.writeFloat(key, value);
    }
    engine::Kept<int> writeIntIfBetter(const std::string& key, int value, int fallback, engine::Better better,
                                       const engine::Entries& withIt) override {
        const auto kept = inner_.writeIntIfBetter(key, value, fallback, better, withIt);
        if (kept.written) wroteWith(key, withIt);
        return kept;
    }
    engine::Kept<float> writeFloatIfBetter(const std::string& key, float value, float fallback,
                                           engine::Better better, const engine::Entries& withIt) override {
        const auto kept = inner_.writeFloatIfBetter(key, value, fallback, better, withIt);
        if (kept.written) wroteWith(key, withIt);
        return kept;
    }

    std::set<std::string> written;

private:
    void wroteWith(const std::string& key, const engine::Entries& withIt) {
        written.insert(key);
        for (const engine::Entry& e : withIt) written.insert(e.key);
    }

    engine::Store& inner_;
};

class ModeFixture : public GameFixture {
protected:
    static constexpr float W = 640, H = 1136;

    void SetUp() override {
        GameFixture::SetUp();
        ModeLayer::setMenuScene([] { return StartLayer::scene(); });
    }

    engine::Store* storeForTheGame() override {
        watched_ = std::make_unique<WatchedStore>(*store);
        return watched_.get();
    }
    WatchedStore& watched() { return *watched_; }

    // The generator as "--seed n" sets it, so that a test can draw what the mode will draw.
    static void seed(long n) {
        engine::system::setSeedOverride(n);
        engine::system::seedFromClock();
    }

    void open(engine::Ptr<engine::Scene> scene) {
        ASSERT_TRUE(scene);
        engine::Director::instance().runWithScene(scene.get());
    }

    // The mode layer: the only child of its scene.
    engine::Layer& layer() const {
        return static_cast<engine::Layer&>(*engine::Director::instance().runningScene()->children().front());
    }

    void tap(engine::Vec2 at) { GameFixture::tap(at.x, at.y, nextTouch_++); }
    void tap(float x, float y) { tap({x, y}); }

    // --- reading the board ---

    // The rows of the board: dark, tapped and the start row (solid rectangles at z 1 with a
    // tile's tag), in the order they came.
    std::vector<engine::Node*> rows() const {
        std::vector<engine::Node*> out;
        for (const auto& child : layer().children())
            if (std::string(child->kind()) == "color" && child->zOrder() == 1 && (child->tag() == 0 || child->tag() == 1))
                out.push_back(child.get());
        return out;
    }
    // The board's nodes whose tag is one of `tags` (a special tile's 9, a mark's 3 among them),
    // in the order they came.
    std::vector<engine::Node*> tilesTagged(std::initializer_list<int> tags) const {
        std::vector<engine::Node*> out;
        for (const auto& child : layer().children())
            if (std::string(child->kind()) == "color" && child->zOrder() == 1 &&
                std::find(tags.begin(), tags.end(), child->tag()) != tags.end())
                out.push_back(child.get());
        return out;
    }
    engine::Node* lowestDarkTile() const {
        engine::Node* lowest = nullptr;
        for (engine::Node* row : rows())
            if (row->tag() == 0 && (!lowest || row->y() < lowest->y())) lowest = row;
        return lowest;
    }
    static engine::Vec2 centreOf(const engine::Node& tile) {
        return tile.position() + engine::Vec2(tile.contentSize().width / 2, tile.contentSize().height / 2);
    }
    // Taps the lowest dark tile once it shows; false while none does.
    bool tapLowestDarkTileIfShown() {
        engine::Node* tile = lowestDarkTile();
        if (!tile || centreOf(*tile).y >= H) return false;
        tap(centreOf(*tile));
        return true;
    }
    // A player who never misses: every tick, the lowest dark tile as soon as it shows.
    int playFor(int tickCount) {
        int taps = 0;
        for (int i = 0; i < tickCount; ++i) {
            taps += tapLowestDarkTileIfShown();
            ticks(1);
        }
        return taps;
    }

    // A point on screen that no row's box, widened by `across` and `along`, holds: a tap
    // there is wrong. (A start row's box is tile-sized, at its left end.)
    engine::Vec2 farFromEveryTile(float across, float along) const {
        const float w = W / 4, h = H / 4;
        for (float y = 20; y < H; y += 20)
            for (float x : {20.f, w + 20, 2 * w + 20, 3 * w + 20, W - 20}) {
                bool held = false;
                for (const engine::Node* row : rows())
                    held = held || (row->x() - across < x && x < row->x() + w + across && row->y() - along < y &&
                                    y < row->y() + h + along);
                if (!held) return {x, y};
            }
        throw std::logic_error("no white far from the tiles");
    }

    // The error tile: the red tile-sized rectangle that is not a row.
    engine::Node* errorTile() const {
        for (const auto& child : layer().children()) {
            const engine::Color3B c = child->color();
            if (std::string(child->kind()) == "color" && child->zOrder() == 1 && child->tag() == engine::Node::kNoTag &&
                c.r == 229 && c.g == 50 && c.b == 50)
                return child.get();
        }
        return nullptr;
    }
    // The first-visit help: the layer's child at z 800.
    engine::Node& helpPanel() const {
        for (const auto& child : layer().children())
            if (child->zOrder() == 800) return *child;
        throw std::logic_error("no help panel");
    }
    // Ticks until a result panel shows, five seconds at most: the one panel there is.
    engine::Node& onlyPanel() {
        for (int i = 0; i < 300 && panels().empty(); ++i) ticks(1);
        if (panels().size() != 1) throw std::logic_error("not one panel");
        return *panels().front();
    }
    // The full-window result panels shown so far.
    std::vector<engine::Node*> panels() const {
        std::vector<engine::Node*> out;
        for (const auto& child : layer().children())
            if (std::string(child->kind()) == "color" && child->zOrder() == 10 && child->contentSize().width == W &&
                child->contentSize().height == H)
                out.push_back(child.get());
        return out;
    }
    // A score panel's numbers: the result is the large one (1.3), the best the small one (0.45).
    static engine::Node* panelNumber(const engine::Node& panel, float scale) {
        for (const auto& child : panel.children())
            if (std::string(child->kind()) == "atlas" && child->scale() == scale) return child.get();
        return nullptr;
    }
    // The score, the hearts or the clock at the top centre.
    engine::Node* runLabel() const {
        for (const auto& child : layer().children())
            if (std::string(child->kind()) == "label" && child->zOrder() == 8) return child.get();
        return nullptr;
    }
    // The first node below `root` (depth first) of `kind` showing `text`.
    static engine::Node* find(const engine::Node& root, const std::string& kind, const std::string& text) {
        for (const auto& child : root.children()) {
            if (kind == child->kind() && child->text() == text) return child.get();
            if (engine::Node* found = find(*child, kind, text)) return found;
        }
        return nullptr;
    }
    static engine::Node* findImage(const engine::Node& root, const std::string& image) {
        for (const auto& child : root.children()) {
            if (child->image() == image) return child.get();
            if (engine::Node* found = findImage(*child, image)) return found;
        }
        return nullptr;
    }

    // A result panel in Chinese: its title at the large size, "最佳:" and the CN buttons.
    static void expectChinesePanel(const engine::Node& panel, const std::string& title) {
        const engine::Node* label = find(panel, "label", title);
        ASSERT_NE(label, nullptr) << title;
        EXPECT_EQ(static_cast<const engine::Label*>(label)->fontSize(), 100);
        EXPECT_NE(find(panel, "label", "最佳:"), nullptr);
        EXPECT_NE(findImage(panel, "button_againCN.png"), nullptr);
    }

    // --- pixels ---

    // With STACCATO_SHOTS set, the frame is also kept there as a PNG to look at.
    engine::Image shot(const std::string& name) {
        engine::Image image = frame();
        if (const char* dir = std::getenv("STACCATO_SHOTS")) image.savePng(std::string(dir) + "/" + name + ".png");
        return image;
    }

private:
    std::unique_ptr<WatchedStore> watched_;
    int nextTouch_ = 1;
};
