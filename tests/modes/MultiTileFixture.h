#pragma once
// A mode fixture for boards of several tiles a row: the dark tiles whatever their z, and
// several fingers landing in one event.

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/system/Random.h"
#include "tests/modes/ModeFixture.h"

class MultiTileFixture : public ModeFixture {
protected:
    // The mode's board as the given seed draws it.
    template <class Mode>
    void openSeeded(long seed) {
        engine::system::setSeedOverride(seed);
        engine::system::seedFromClock();
        open(Mode::scene());
    }
    void TearDown() override {
        engine::system::setSeedOverride(std::nullopt);
        ModeFixture::TearDown();
    }
    // The untapped tiles (tag 0): the leaders at z 1 and their partners under them.
    std::vector<engine::Node*> liveTiles() const {
        std::vector<engine::Node*> out;
        for (const auto& child : layer().children())
            if (std::string(child->kind()) == "color" && child->tag() == 0 && child->zOrder() <= 1)
                out.push_back(child.get());
        return out;
    }
    // The live tiles of the row whose lower edge is at `y`: its leader first.
    std::vector<engine::Node*> liveRowAt(float y) const {
        std::vector<engine::Node*> row;
        for (engine::Node* t : liveTiles())
            if (std::abs(t->y() - y) < 0.01f) row.insert(t->zOrder() == 1 ? row.begin() : row.end(), t);
        return row;
    }
    // The live tiles of the lowest row that has any.
    std::vector<engine::Node*> lowestLiveRow() const {
        std::vector<engine::Node*> all = liveTiles(), row;
        float lowest = 1e9f;
        for (engine::Node* t : all) lowest = std::min(lowest, t->y());
        for (engine::Node* t : all)
            if (t->y() == lowest) row.push_back(t);
        return row;
    }
    // One event, one finger on each point.
    void press(const std::vector<engine::Vec2>& points) {
        std::vector<engine::TouchDispatcher::Point> fingers;
        for (engine::Vec2 p : points) fingers.push_back({nextFinger_++, p});
        auto& touches = engine::Director::instance().touches();
        touches.began(fingers);
        touches.ended(fingers);
    }
    void pressAll(const std::vector<engine::Node*>& tiles) {
        std::vector<engine::Vec2> points;
        for (engine::Node* t : tiles) points.push_back(centreOf(*t));
        press(points);
    }
    // Taps every tile of the lowest live row once it shows, in one event; false while none does.
    bool tapLowestRowIfShown() {
        const std::vector<engine::Node*> row = lowestLiveRow();
        if (row.empty() || centreOf(*row.front()).y >= H) return false;
        pressAll(row);
        return true;
    }
    // A point that no tile's box (tapped or not, `tile` wide, widened by `margin`) holds.
    engine::Vec2 whiteSpot(engine::Size tile, float margin) const {
        for (float y = 20; y < H; y += 10)
            for (float x = 10; x < W; x += 10) {
                bool held = false;
                for (const auto& n : layer().children())
                    held = held || (std::string(n->kind()) == "color" && n->zOrder() <= 1 &&
                                    (n->tag() == 0 || n->tag() == 1) && n->x() - margin < x &&
                                    x < n->x() + tile.width + margin && n->y() - margin < y &&
                                    y < n->y() + tile.height + margin);
                if (!held) return {x, y};
            }
        throw std::logic_error("no white far from the tiles");
    }
    bool running() const { return layer().isTouchEnabled(); }
    // The effects played since the last look that are not the song's notes.
    static int count(const std::vector<std::string>& played, const std::string& effect) {
        return static_cast<int>(std::count(played.begin(), played.end(), effect));
    }

private:
    int nextFinger_ = 1000;
};
