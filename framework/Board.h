#pragma once
// The board: columns of tiles laid in rows along the way the tiles travel, on some area of
// the mode layer (all of it, or one half for two players). Game rules speak in board units:
// x across the columns, y along the travel, measured from the edge the tiles leave by, so
// a rule written for a board moving down holds for one moving up or sideways.
//
// Tiles stay solid-colour nodes of the layer, so the scene shows and dumps them as it
// always has; what a tile is (its kind, whether it was tapped, its cell) is kept here in
// typed form, and the node's tag only mirrors it for whoever reads tags.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/ColorRect.h"

// Towards which edge of its area the board moves.
enum class Travel { Down, Up, Left, Right };

struct BoardShape {
    engine::Rect area;     // in the layer
    int columns = 4;
    int rowsOnScreen = 4;
    Travel travel = Travel::Down;
};

enum class TileKind {
    Dark,      // to be tapped
    StartRow,  // the full-width row under the first dark tile
    Finish,    // the full-width row above the last one
    Special,   // a dark tile with its own rule: red, iced
    Marker,    // a mark the board carries that is never tapped
};

class Board;

class Tile {
public:
    TileKind kind() const { return kind_; }
    bool isTapped() const { return tapped_; }
    // Not yet tapped and there to be: the tile a correct tap is looking for.
    bool isLive() const { return kind_ == TileKind::Dark && !tapped_; }
    int column() const { return column_; }
    // Counted from the bottom row the board was laid out with; the board's advance does not
    // change it (see Board::rowOnScreen).
    int row() const { return row_; }
    engine::ColorRect& node() const { return *node_; }
    // The first tile of a row of several: it carries the row line and brings the next row.
    bool leadsRow() const { return leads_; }

    // The tag the node carries: 0 live, 1 tapped, 9 special, 3 a marker, none for the rows.
    int tag() const;

private:
    friend class Board;
    Tile(TileKind kind, int column, int row, engine::Ptr<engine::ColorRect> node)
        : kind_(kind), column_(column), row_(row), node_(std::move(node)) {}
    void setTapped(bool tapped);

    TileKind kind_;
    bool tapped_ = false;
    bool leads_ = false;
    int column_, row_;
    engine::Ptr<engine::ColorRect> node_;
};

class Board {
public:
    Board(engine::Node& layer, BoardShape shape);
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // --- geometry ---
    const BoardShape& shape() const { return shape_; }
    float columnWidth() const { return across_ / static_cast<float>(shape_.columns); }
    float rowHeight() const { return along_ / static_cast<float>(shape_.rowsOnScreen); }
    // The board's extent in board units: across the columns, along the travel.
    float width() const { return across_; }
    float height() const { return along_; }
    bool holds(engine::Vec2 inLayer) const { return shape_.area.contains(inLayer); }
    engine::Vec2 toBoard(engine::Vec2 inLayer) const;
    engine::Vec2 toLayer(engine::Vec2 onBoard) const;
    // The layer rectangle of a rectangle given in board units.
    engine::Rect toLayer(const engine::Rect& onBoard) const;
    // A move of `along` board units towards the exit edge, as a move in the layer.
    engine::Vec2 travelBy(float along) const;
    // The column that x falls in; beyond an edge, the first or the last.
    int columnAt(float x) const;
    // The lower-left corner, in board units, of the cell of a column and a row on screen.
    engine::Vec2 cellCorner(int column, int rowOnScreen) const;
    engine::Size cellSize() const { return {columnWidth(), rowHeight()}; }
    // The middle of every column, `along` board units from the exit edge, as points of the
    // layer, first column first.
    std::vector<engine::Vec2> columnMiddles(float along) const;

    // --- tiles ---
    // A cell-sized tile at a column of a row (counted as laid out, before any advance).
    Tile& addTile(TileKind kind, int column, int row, engine::Color4B colour, int z = 1);
    // A row as wide as the board.
    Tile& addRow(TileKind kind, int row, engine::Color4B colour, int z = 1);
    // A tile of any size, its lower-left corner at `corner` in board units.
    Tile& addTileAt(TileKind kind, int column, int row, engine::Vec2 corner, engine::Size size,
                    engine::Color4B colour, int z = 1);
    // Takes the tile off the board and out of the layer, with its actions and children.
    void remove(const Tile& tile);
    // Every tile off, and the rows counted from the bottom again: a board laid anew.
    void clear();
    // In the order they were added: the board's own order for every walk over it.
    const std::vector<std::unique_ptr<Tile>>& tiles() const { return tiles_; }
    // A correct tap: the tile turns grey and counts as tapped.
    void tap(Tile& tile);
    // Tapped or not without a change of colour: a start row is born tapped on a board that
    // recycles tapped rows.
    void setTapped(Tile& tile, bool tapped);
    // Puts a tile in another cell at once (a mode rearranging its rows).
    void moveTo(Tile& tile, int column, int row);
    // Brings a tile back as a fresh, untapped one of `colour` in another cell: a board that
    // recycles its few tiles. Whatever slide it was on stops.
    void renew(Tile& tile, int column, int row, engine::Color4B colour);
    // The tile leads its row (see Tile::leadsRow).
    void setLeader(Tile& tile) { tile.leads_ = true; }
    // A special tile that has become an ordinary one (ice broken), or the other way.
    void setKind(Tile& tile, TileKind kind);

    // Where a tile's lower-left corner is now, in board units, and its size.
    engine::Vec2 cornerOf(const Tile& tile) const { return cornerOf(tile.node()); }
    // The same for any rectangle of the layer: the error tile, a panel.
    engine::Vec2 cornerOf(const engine::Node& node) const;
    engine::Size sizeOf(const Tile& tile) const;

    // --- rows ---
    int advanced() const { return advanced_; }
    // 0 is the bottom row on screen (the one nearest the exit edge) once the board rests.
    int rowOnScreen(const Tile& tile) const { return tile.row() - advanced_; }
    // False while the tile is still sliding to its row.
    static bool isAtRest(const Tile& tile) { return !tile.node().isMoving(); }
    // Every tile slides one row towards the exit over `seconds`, eased out or evenly. Slides
    // add up: two quick advances move every tile exactly two rows.
    void advance(float seconds, bool eased = true);

private:
    engine::Node& layer_;
    BoardShape shape_;
    float across_, along_;
    std::vector<std::unique_ptr<Tile>> tiles_;
    int advanced_ = 0;
};
