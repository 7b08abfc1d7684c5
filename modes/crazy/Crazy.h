#pragma once
// Crazy: Arcade with red tiles among the dark ones. A tap inside a red tile ends the run; a red
// tile that scrolls away is harmless. One of the first rows above the Start tile is red, and
// one tile in ten that comes back is.

#include "framework/ScrollingBoardLayer.h"

class Crazy : public ScrollingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Crazy>(); }
    Crazy();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
    // One of the first rows above the Start tile is red.
    void CreateTiles() override;
    Tile& fillRow(int row, float along) override;
    void rowLeftScreen(Tile& tile) override;
    // A red tile is deadly, but only inside itself.
    bool touchedRedOrNot(Tile& tile, engine::Vec2 p);

    void turnRed(Tile& tile);
    // The run ends on a tap inside a red tile: it blinks over a border of its own.
    void redTileTapped(Tile& tile);
};
