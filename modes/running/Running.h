#pragma once
// Running: no board. The player's tile runs in one of three lanes between two scrolling walls
// and dodges two red tiles that fall ever faster; a horizontal swipe changes lane and plays the
// next note. Every red tile that gets past the runner scores; one that touches it ends the run.

#include <map>
#include <vector>

#include "framework/ModeLayer.h"

class Running : public ModeLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Running>(); }
    Running();

    // Geometry, fixed for the 640 x 1136 design frame.
    static constexpr float kLeft = 70;
    static constexpr float kRunnerY = 100;
    static constexpr float kInset = 40;     // how deep a red tile must overlap to hit
    static constexpr float kSwipe = 5;      // the least move of one touch-moved event
    float laneWidth() const { return (W() - 140) / 3; }
    float tileHeight() const { return (H() - 100) / 4; }
    float laneX(int lane) const { return kLeft + static_cast<float>(lane) * laneWidth(); }

protected:
    void Wbody() override;
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
    void pressed(engine::Vec2 at, int id) override;
    void onFrame() override;

private:
    // A finger across the lanes changes lane, once a stroke.
    void dragged(engine::Vec2 at, int id);
    void released(engine::Vec2 at, int id);
    // Left and Right (or A and D): a swipe of one lane, whole at every press.
    bool swipeKey(const engine::Key& key);
    // The help fades out with its lines instead of going at once.
    void fadeHelp();
    void addWall(const char* image, engine::Vec2 anchor, float x);
    void CreateTiles();
    void addRedTile(int lane, float y);
    void moveRunner(int lane, float seconds);
    // The runner against one red tile: true when they touch.
    bool collides(const engine::Node& tile) const;
    void crash(engine::Node& tile);

    engine::Color4B _tilesColor{};
    engine::ColorRect* _runner = nullptr;
    std::vector<engine::ColorRect*> _redTiles;
    std::vector<engine::Sprite*> _walls;
    std::vector<engine::Sprite*> _arrows;
    float _speed = 15;
    bool _canSwipe = true;
    std::map<int, float> _lastX;  // each finger's x at its previous event
};
