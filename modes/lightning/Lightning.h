#pragma once
// Lightning: Arcade in the dark. A few seconds into the run a black curtain falls over the
// board, and every six seconds a burst of lightning flickers it and lifts it for three; the
// player has to remember the tiles or catch them in the light. The score stays above the
// curtain, and the end of a run lifts it for good.

#include "framework/ScrollingBoardLayer.h"

class Lightning : public ScrollingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Lightning>(); }
    Lightning();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }

    void Wbody() override;
    void Moved() override;
    void onRunEnd(Outcome why) override;
    RunLayers runLayers() const override { return {.scoreBackdrop = 17, .runLabels = 18, .panel = 20}; }
    NewRecordPlace newRecordPlace() const override;

    // --- the light cycle, from the first correct tap ---
    // The flicker; then the curtain lifts.
    void lightingAni();
    void lightingAni2();
    // Darkness comes back.
    void lightingAni3();
    // Once a run: the warning shows a second in, and rises away two seconds later.
    void warningAni();
    void warningAni2();
    engine::Vec2 warningPlace() const { return {W() / 2, static_cast<float>(0.8 * H())}; }

    // The burst every six seconds from the first correct tap; the end stops it.
    RunTimer& _lightning = runTimer("lightingAni");
    // The steps of a burst and of the warning, which may run on past the end.
    OneShot _lightUp{*this}, _dusk{*this}, _warning{*this}, _warningOff{*this};
    engine::ColorRect* _darkMask = nullptr;
    engine::Label* _warningLabel = nullptr;
};
