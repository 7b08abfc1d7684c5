#pragma once
// The menu's mode grid page: 21 cells in 7 rows of 3, from x = W to 2W of the menu layer,
// above an empty strip. The nodes belong to the layer; the grid keeps pointers to them.

#include <array>
#include <optional>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "menu/ModeCells.h"

namespace engine {
class ColorRect;
class Label;
class Node;
class Sprite;
}  // namespace engine

class ModeGrid {
public:
    // The cells, their pictures and their pulsing labels.
    void build(engine::Node& layer, engine::Size win, float bottom, bool chinese, engine::Color4B colorful);
    // The five new badges, each shown while its mode's first-visit flag is still true; reads
    // the flags in the order of kBadgedCells.
    void addBadges(engine::Node& layer);

    void paintColorful(engine::Color4B colour);

    engine::ColorRect* cell(ModeCell c) const { return cells_[index(c)]; }
    engine::Label* label(ModeCell c) const { return labels_[index(c)]; }
    // Null for a cell without a badge.
    engine::Sprite* badge(ModeCell c) const { return badges_[index(c)]; }

    // The first cell in launcher order whose box holds p (layer coordinates): neighbouring
    // cells share their edges, and one touch must open one mode only.
    std::optional<ModeCell> cellAt(engine::Vec2 p) const;

private:
    static int index(ModeCell c) { return static_cast<int>(c); }

    std::array<engine::ColorRect*, kModeCellCount> cells_{};
    std::array<engine::Label*, kModeCellCount> labels_{};
    std::array<engine::Sprite*, kModeCellCount> badges_{};
};
