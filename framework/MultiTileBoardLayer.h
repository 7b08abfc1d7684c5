#pragma once
// A scrolling board with several dark tiles in every row, made for several fingers. The
// first tile of a row leads it: it is drawn above its partners and carries the row line,
// and when it comes back from the bottom it brings the whole next row; a partner that has
// left is simply gone. Every tapped tile scores one; two taps closer than the note gap
// sound one note. The first dark tile to slip past ends the run, once.

#include <optional>
#include <vector>

#include "framework/ScrollingBoardLayer.h"

struct MultiTileRules {
    ScrollingRules scrolling;
    // One colour a tile of the row, the leader's first.
    std::vector<engine::Color4B> tileColours;
    // The speed grows while below this, and stays once it has passed it; none: without bound.
    std::optional<float> speedLimit = {};
};

class MultiTileBoardLayer : public ScrollingBoardLayer {
public:
    // The help of every such board: white tiles, what the mode's rows hold, and several fingers.
    static HelpText helpWith(Texts rows);
    // Both error sounds preloaded: the piano's is played from the other file.
    static std::vector<std::string> effects() { return {"click.mp3", "error_piano.m4a", "error_piano.caf", "newBest.wav"}; }

protected:
    explicit MultiTileBoardLayer(MultiTileRules rules);

    void startValues() override;
    // The columns of a new row, the leader's first, drawn in the mode's order.
    virtual std::vector<int> rowColumns() = 0;
    // Returns the leader.
    Tile& fillRow(int row, float along) override;

    void Moved() override;
    void onFrame() override;
    void changeSpeed() override;
    // A row height below the bottom, whatever the rows' height.
    bool hasPassedMissLine(const Tile& tile) const override;
    void rowLeftScreen(Tile& tile) override;
    std::pair<std::string, std::string> errorSounds() const override { return {"error_piano.caf", "over.mp3"}; }


    // Seconds since the last note; a tap sooner than kNoteGap after it is silent.
    float _noteGap = 1;
    static constexpr double kNoteGap = 0.05;

private:
    const MultiTileRules multi_;
};
