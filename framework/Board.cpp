/*
 * Pairs each typed tile with the coloured node that shows it, and converts between board units and
 * the layer for four directions of travel. A new tile is placed in board units, turned into a
 * layer rectangle and added as a child. Advancing raises one counter and starts the slides, so a
 * tile's row minus that counter is the screen row it is heading for. The geometry switches mirror
 * one another: a change to one direction has to be made in all of them.
 */
#include "framework/Board.h"

#include <algorithm>

#include "engine/action/Ease.h"
#include "engine/action/Move.h"

using namespace engine;

namespace {
bool runsVertically(Travel t) { return t == Travel::Down || t == Travel::Up; }
}  // namespace

// Being tapped outranks the kind, so a tapped special tile or start row also gives 1.
int Tile::tag() const {
    if (tapped_) return 1;
    switch (kind_) {
        case TileKind::Dark: return 0;
        case TileKind::Special: return 9;
        case TileKind::Marker: return 3;
        case TileKind::StartRow:
        case TileKind::Finish: break;
    }
    return Node::kNoTag;
}

void Tile::setTapped(bool tapped) {
    tapped_ = tapped;
    node_->setTag(tag());
}

// Sideways travel swaps the sides: a 960 by 640 area moving left is 640 across and 960 along, so
// four rows are 240 each.
Board::Board(Node& layer, BoardShape shape)
    : layer_(layer),
      shape_(shape),
      across_(runsVertically(shape.travel) ? shape.area.size.width : shape.area.size.height),
      along_(runsVertically(shape.travel) ? shape.area.size.height : shape.area.size.width) {}

Board::~Board() = default;

// --- geometry ---

Vec2 Board::toBoard(Vec2 p) const {
    // Moving right in a 960 by 640 area at the origin, the point (900, 600) becomes (40, 60);
    // toLayer turns it back into (900, 600).
    const Rect& a = shape_.area;
    switch (shape_.travel) {
        case Travel::Down: return {p.x - a.minX(), p.y - a.minY()};
        case Travel::Up: return {p.x - a.minX(), a.maxY() - p.y};
        case Travel::Left: return {p.y - a.minY(), p.x - a.minX()};
        case Travel::Right: return {a.maxY() - p.y, a.maxX() - p.x};
    }
    return p;
}

Vec2 Board::toLayer(Vec2 b) const {
    const Rect& a = shape_.area;
    switch (shape_.travel) {
        case Travel::Down: return {a.minX() + b.x, a.minY() + b.y};
        case Travel::Up: return {a.minX() + b.x, a.maxY() - b.y};
        case Travel::Left: return {a.minX() + b.y, a.minY() + b.x};
        case Travel::Right: return {a.maxX() - b.y, a.maxY() - b.x};
    }
    return b;
}

Rect Board::toLayer(const Rect& r) const {
    // A layer rectangle starts at its lower-left corner, so where an axis is flipped the extent is
    // subtracted as well. Moving up in an area 960 high, a 240-high cell at row 0 gets y 720, not
    // 960.
    const Rect& a = shape_.area;
    const float across = r.size.width, along = r.size.height;
    switch (shape_.travel) {
        case Travel::Down: return {a.minX() + r.minX(), a.minY() + r.minY(), across, along};
        case Travel::Up: return {a.minX() + r.minX(), a.maxY() - r.minY() - along, across, along};
        case Travel::Left: return {a.minX() + r.minY(), a.minY() + r.minX(), along, across};
        case Travel::Right: return {a.maxX() - r.minY() - along, a.maxY() - r.minX() - across, along, across};
    }
    return r;
}

Vec2 Board::travelBy(float d) const {
    switch (shape_.travel) {
        case Travel::Down: return {0, -d};
        case Travel::Up: return {0, d};
        case Travel::Left: return {-d, 0};
        case Travel::Right: return {d, 0};
    }
    return {};
}

int Board::columnAt(float x) const {
    const auto n = static_cast<float>(shape_.columns);
    // A border belongs to the column before it: with four columns over 640, x of 160 gives 0 and
    // 161 gives 1. Stopping at the last column and starting from 0 takes care of x outside the
    // board.
    int c = 0;
    while (c < shape_.columns - 1 && x > across_ * static_cast<float>(c + 1) / n) ++c;
    return c;
}

Vec2 Board::cellCorner(int column, int rowOnScreen) const {
    return {static_cast<float>(column) * columnWidth(), static_cast<float>(rowOnScreen) * rowHeight()};
}

std::vector<Vec2> Board::columnMiddles(float along) const {
    std::vector<Vec2> middles;
    for (int c = 0; c < shape_.columns; ++c) middles.push_back(toLayer(Vec2((static_cast<float>(c) + 0.5f) * columnWidth(), along)));
    return middles;
}

Vec2 Board::cornerOf(const Node& n) const {
    const Rect& a = shape_.area;
    // Takes the position as the node's lower-left corner and reads it live, so during a slide this
    // is where the tile is now, not its resting cell.
    const Vec2 p = n.position();
    const Size s = n.contentSize();
    switch (shape_.travel) {
        case Travel::Down: return {p.x - a.minX(), p.y - a.minY()};
        case Travel::Up: return {p.x - a.minX(), a.maxY() - (p.y + s.height)};
        case Travel::Left: return {p.y - a.minY(), p.x - a.minX()};
        case Travel::Right: return {a.maxY() - (p.y + s.height), a.maxX() - (p.x + s.width)};
    }
    return p;
}

Size Board::sizeOf(const Tile& tile) const {
    const Size s = tile.node().contentSize();
    return runsVertically(shape_.travel) ? s : Size(s.height, s.width);
}

// --- tiles ---

Tile& Board::addTile(TileKind kind, int column, int row, Color4B colour, int z) {
    // Rows keep their laid-out numbers: after two advances, row 6 goes to screen row 4.
    return addTileAt(kind, column, row, cellCorner(column, row - advanced_), cellSize(), colour, z);
}

Tile& Board::addRow(TileKind kind, int row, Color4B colour, int z) {
    return addTileAt(kind, 0, row, cellCorner(0, row - advanced_), {across_, rowHeight()}, colour, z);
}

Tile& Board::addTileAt(TileKind kind, int column, int row, Vec2 corner, Size size, Color4B colour, int z) {
    const Rect placed = toLayer(Rect(corner.x, corner.y, size.width, size.height));
    Ptr<ColorRect> node = ColorRect::create(colour, placed.size.width, placed.size.height);
    node->setPosition(placed.origin);
    // Each tile has its own allocation, so references handed out stay valid when the vector grows.
    tiles_.push_back(std::unique_ptr<Tile>(new Tile(kind, column, row, node)));
    Tile& tile = *tiles_.back();
    layer_.addChild(node.get(), z, tile.tag());
    return tile;
}

void Board::remove(const Tile& tile) {
    tile.node().removeFromParent();
    // This destroys the Tile, so the caller's reference must not be used afterwards.
    std::erase_if(tiles_, [&](const std::unique_ptr<Tile>& t) { return t.get() == &tile; });
}

void Board::clear() {
    for (const auto& t : tiles_) t->node().removeFromParent();
    tiles_.clear();
    // Without this, tiles of the next layout would be placed below their rows by the old count.
    advanced_ = 0;
}

void Board::tap(Tile& tile) {
    tile.node().setColor({150, 150, 150});
    tile.setTapped(true);
}

void Board::setTapped(Tile& tile, bool tapped) { tile.setTapped(tapped); }

void Board::moveTo(Tile& tile, int column, int row) {
    tile.column_ = column;
    tile.row_ = row;
    // The tile goes straight to its resting cell; a slide already running is not stopped here,
    // unlike in renew.
    const Vec2 corner = cellCorner(column, row - advanced_);
    const Size size = sizeOf(tile);
    tile.node().setPosition(toLayer(Rect(corner.x, corner.y, size.width, size.height)).origin);
}

void Board::renew(Tile& tile, int column, int row, Color4B colour) {
    // Stopped before the move, or the rest of an old slide would carry the tile out of its new
    // cell.
    tile.node().stopAllActions();
    moveTo(tile, column, row);
    // Only red, green and blue are passed on; the alpha of `colour` is not used.
    tile.node().setColor(colour.rgb());
    tile.setTapped(false);
}

void Board::setKind(Tile& tile, TileKind kind) {
    tile.kind_ = kind;
    tile.node_->setTag(tile.tag());
}

// --- rows ---

void Board::advance(float seconds, bool eased) {
    // Counted at once, not when the slides end, so rowOnScreen and newly added tiles already go by
    // the resting position.
    ++advanced_;
    const Vec2 step = travelBy(rowHeight());
    for (const auto& t : tiles_) {
        Ptr<MoveBy> move = MoveBy::create(seconds, step);
        // The cast gives both branches one pointer type; the temporary Ptr around the eased action
        // lasts until runAction returns.
        t->node().runAction(eased ? static_cast<Action*>(EaseSineOut::create(move).get()) : move.get());
    }
}
