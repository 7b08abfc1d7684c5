#pragma once
// What every mode with tiles shares on top of the run: its board, the dark tiles' colour,
// the grid, the Start label, the red error tile, the correct tap and the tap on white, and
// the order in which such a screen is built.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Board.h"
#include "framework/ModeLayer.h"

// The values a board mode is built with, whichever way its board moves.
struct BoardSetup {
    BoardShape shape;  // an empty area means the whole window
    float startLabelSize = 50;
    float timeLimit = 0;  // seconds from the first tap; 0: no limit
    std::vector<std::string> effects;  // preloaded first, before the notes
    engine::Color4B ground = {255, 255, 255, 255};
    Texts startText = {"Start", "开始"};
    // The colour of a dark tile as it is made or comes back; none: the player's tile colour.
    std::function<engine::Color4B()> tileColour = {};
};

class BoardLayer : public ModeLayer {
protected:
    BoardLayer(ModeIdentity identity, BoardSetup setup);

    // Start values, the record, the common opening, the tile colour, the board (CreateTiles)
    // with touch on, the run's labels and their backdrop, the help, the sound mode.
    void Wbody() override;
    // Sets the mode's own start values, before anything is built.
    virtual void startValues() {}
    // The player's tile colour, the board on its area, and CreateTiles.
    void buildBoard();
    virtual void CreateTiles() = 0;
    // The clock or the score at the top centre, before their backdrop.
    virtual void addRunLabels() = 0;

    engine::Vec2 toPlay(engine::Vec2 inLayer) const override { return _board->toBoard(inLayer); }
    // A column key: a finger at the middle of its column (in screen order) in the row
    // judged now.
    std::optional<engine::Vec2> keyTouchAt(const engine::Key& key) const override;
    // How far from the exit edge, in board units, the middle of the row judged now lies: by
    // default the second row, the current row of a resting board. None while no such row
    // shows: a key then presses nothing.
    virtual std::optional<float> judgedRowMiddle() const { return 1.5f * board().rowHeight(); }

    // --- pieces of a board ---
    // The fixed lines between the columns.
    void addVerticalGridLines(int z = 6);
    // The pulsing Start label centred on a tile; it stays where it is when the board moves.
    void addStartLabel(const Tile& tile);
    // Red, cell-sized, hidden until a wrong tap.
    void addErrorTile();

    // --- the rows: what a mode overrides to lay out and answer its board ---
    // Lays out `row`, its lower edge `along` board units from the exit edge; returns its
    // first tile. By default one dark tile in a column drawn at random, of newTileColour.
    virtual Tile& fillRow(int row, float along);
    engine::Color4B newTileColour() const { return setup_.tileColour ? setup_.tileColour() : _tilesColor; }
    // A tile has gone past the exit edge: a scrolling tile at the miss line, a resting one
    // once an advance has taken it below the screen (called at the next tap, before the
    // board moves on).
    virtual void rowLeftScreen(Tile& /*tile*/) {}

    // --- a tap ---
    // After every correct tap: the note, the count, the start, and the board's response.
    virtual void Moved() = 0;
    // A correct tap on a tile: grey and tapped, then the mode's Moved.
    void hitTile(Tile& tile);
    // A tap on white: the run ends and the cell whose corner is `corner` (board units)
    // blinks red until the losing panel.
    void wrongTapAt(engine::Vec2 corner);

    bool hasTimeLimit() const { return setup_.timeLimit > 0; }
    Board& board() const { return *_board; }

    // Every node that moves with the board, in creation order, is one of its tiles.
    std::unique_ptr<Board> _board;
    engine::ColorRect* _errorTile = nullptr;
    engine::Color4B _tilesColor{30, 30, 30, 255};
    int _tilesColorNum = 0;

private:
    const BoardSetup setup_;
};
