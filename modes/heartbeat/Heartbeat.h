#pragma once
// Heartbeat: a scrolling board carried by a stock of hearts instead of ending at the first
// slip. A tapped tile earns a heart, a tap on white or a tile let through costs five, and the
// run is over once they are gone. The result is the distance the board travelled: eight
// metres a row.

#include <string>

#include "framework/ScrollingBoardLayer.h"

class Heartbeat : public ScrollingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Heartbeat>(); }
    Heartbeat();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
    void startValues() override;
    void addRunLabels() override;
    // The hearts' backdrop, a heart on it.
    void addHeartsBackdrop();

    void Moved() override;
    // The step after the slip that spent the hearts moves nothing more.
    void onFrame() override;
    void rowLeftScreen(Tile& tile) override;
    // A tap on white costs hearts and marks its cell; the run goes on.
    void tapOnWhite(engine::Vec2 p);

    // The distance: eight metres a row that went by.
    float runResult() const override;
    // "Distance" under the title, which moves up for it.
    void addDistanceTag(engine::ColorRect& panel, engine::Label& title) const;

    // The pop-ups at a point of the layer: "dropped" for a tile let through, the five hearts
    // lost for any penalty.
    void RedTag(engine::Vec2 at);
    void JianFen(engine::Vec2 at);
    void deleteRedTag(engine::Node* popUp);
    void popUp(const std::string& image, engine::Vec2 at);

    void loseHearts();
    void showHearts();
    // The hearts are gone: the board stops under the dark overlay, and the panel follows.
    void heartsGone();

    int _hearts = 0;
    int _rowsPassed = 0;
};
