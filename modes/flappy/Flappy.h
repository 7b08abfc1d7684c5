#pragma once
// Flappy: no board. A ball hangs left of the middle; every tap throws it up and plays the
// next note, and between taps it falls ever faster. Pairs of pipes in the tile colour come in
// from the right, and each pair passed scores one. Touching a pipe or sinking into the ground
// crashes the ball; it drops to the ground and the panel follows. All motion is per frame;
// only the pipes come by the clock.

#include <array>
#include <optional>
#include <vector>

#include "engine/base/Color.h"
#include "framework/ModeLayer.h"

class Flappy : public ModeLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Flappy>(); }
    Flappy();

    // The rise from the gap's middle height for a draw r of 0 to 9.
    static float gapShift(int r);

protected:
    void Wbody() override;
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }

    void pressed(engine::Vec2 at, int id) override;
    // Space, Up and every column key flap.
    std::optional<engine::Vec2> keyTouchAt(const engine::Key& key) const override;
    void onFrame() override;
    void onRunEnd(Outcome why) override;

    RunLayers runLayers() const override { return {.scoreBackdrop = 7, .runLabels = 10, .panel = 18}; }
    NewRecordPlace newRecordPlace() const override;

    void playSound();
    void HoresDown();
    void CreateZhuzi();
    void AutoMoved();
    void BgPosUpate();
    void Score();
    void HoresDownGround();
    // The crash, once, whatever touched the ball first.
    void crash();
    void HoresDie();

    engine::Sprite* _ball = nullptr;
    engine::Sprite* _startHint = nullptr;
    engine::Sprite* _ground = nullptr;
    engine::ColorRect* _deathShade = nullptr;
    float _riseSpeed = 20;
    float _fallSpeed = 1.5f;
    float _pipeSpeed = 4.6f;
    float _pipeInterval = 1.4f;
    float _pipeStartX = 0;
    // One pipe of a pair: the upper one scores once the ball is past it, the lower never.
    struct Pipe {
        engine::ColorRect* node;
        engine::ColorRect* cap;
        bool scored;
    };
    std::vector<Pipe> _pipes;
    engine::Color4B _tilesColor{};
    // The ground's scroll from the build on, the pipes' coming from the first flap: both stop
    // with the crash.
    RunTimer& _groundScroll = runTimer("BgPosUpate");
    RunTimer& _pipeTimer = runTimer("Zhuzi");
    // The crashed ball's fall to the ground, started by the end once the others have stopped.
    RunTimer& _fall = runTimer("HoresDie");
};
