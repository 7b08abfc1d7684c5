#pragma once
// The rule of a scrolling board with several dark tiles in every row, made for several
// fingers, in board units on any board. The first tile of a row leads it: it is drawn above
// its partners and carries the row line, and when it comes back from the bottom it brings the
// whole next row; a partner that has left is simply gone. A row has gone once it lies a row
// below the exit edge. Two taps closer than the note gap sound one note.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "framework/Board.h"

namespace engine {
class ColorRect;
}

// The values a board of such rows is played by.
struct MultiTileRules {
    // One colour a tile of the row, the leader's first.
    std::vector<engine::Color4B> tileColours;
    // The columns of a new row, the leader's first, drawn in the mode's order.
    std::function<std::vector<int>()> rowColumns;
    // The speed grows while below this, and stays once it has passed it; none: without bound.
    std::optional<float> speedLimit = {};
};

class MultiTileJudge {
public:
    explicit MultiTileJudge(MultiTileRules rules) : rules_(std::move(rules)) {}

    // Both error sounds preloaded: the piano's is played from the other file.
    static std::vector<std::string> effects() { return {"click.mp3", "error_piano.m4a", "error_piano.caf", "newBest.wav"}; }
    static std::pair<std::string, std::string> errorSounds() { return {"error_piano.caf", "over.mp3"}; }

    // Lays out `row`, its lower edge `along` board units from the exit edge, one tile a column
    // the mode draws; `leads` dresses the leader as soon as it is made. Returns the leader.
    Tile& fillRow(Board& board, int row, float along, const std::function<void(Tile&)>& leads) const;
    // The tile's row lies a whole row past the exit edge.
    static bool hasPassed(const Board& board, const Tile& tile);

    // What a tile past the miss line does.
    enum class Leaving {
        Missed,   // a dark tile let through: the run ends
        Returns,  // a tapped leader (or the start row) comes back on top with a new row
        Gone,     // a tapped partner leaves with nothing in its place
        Stays,    // anything else that has passed: a live partner after the miss
    };
    static Leaving leaving(const Tile& tile);

    // A fresh run: the first tap sounds.
    void restart() { sinceNote_ = 1; }
    // One frame of the run has passed.
    void tick() { sinceNote_ += 1.0f / 60; }
    // A correct tap: true when it plays a note, false when it comes within the gap of the last.
    bool tapSounds();
    bool speedGrows(float speed) const { return !rules_.speedLimit || speed < *rules_.speedLimit; }

    // The win panel shows the tiles' colours side by side, the leader's on the right.
    static void addColourBands(engine::ColorRect& panel, const std::vector<engine::Color4B>& colours);

private:
    static constexpr double kNoteGap = 0.05;
    MultiTileRules rules_;
    float sinceNote_ = 1;  // seconds since the last note
};
