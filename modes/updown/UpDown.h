#pragma once
// Up&Down: Arcade's board with a speed that swings like a roller coaster, climbing steadily to
// an upper bound and falling steadily to a lower one for the whole run, with a caption at
// every turn. The hit box reaches further above and below a tile than beside it.

#include "framework/ScrollingBoardLayer.h"

class UpDown : public ScrollingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<UpDown>(); }
    UpDown();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
    // The score, and the two captions waiting unseen.
    void addRunLabels() override;
    void Moved() override;
    // The swing: the speed turns at either bound and steps the other way.
    // Slower to the bottom speed, then faster to the top one, and again, with a caption at
    // each turn.
    void rollerSpeed();
    void UpAni();
    void DownAni();
    // The winning panel carries the roller-coaster picture.

    float _speedStep = -0.05f;  // only its sign changes
    float _speedMax = 30;
    float _speedMin = 15;
    bool _speedRising = false;
    // The start speed lies under the lower bound, so the first step turns upwards; that turn
    // has no caption of its own.
    bool _upShown = false;
    engine::Label* _speedUpLabel = nullptr;
    engine::Label* _slowDownLabel = nullptr;

private:
    void showCaption(engine::Label& caption, engine::Vec2 drift);

    OneShot upCaption_{*this};
};
