#pragma once
// Frozen: Classic's race of fifty tiles, seven of them iced. The first tap on an iced tile
// breaks the ice and does not count; the second is an ordinary correct tap.

#include <array>

#include "framework/RestingBoardLayer.h"

class Frozen : public RestingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Frozen>(); }
    Frozen();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
    // The ice rows are drawn before any column.
    void CreateTiles() override;
    Tile& fillRow(int row, float along) override;
    // Ice on black for the winning panel.

private:
    void freeze(Tile& tile);
    // The current row's test also looks at iced tiles, and breaks their ice.
    bool touchedInRow(Tile& tile);
    void breakIce(Tile& tile);

    // The board rows of the seven iced tiles, one in each range.
    std::array<int, 7> _iceRows{};
};
