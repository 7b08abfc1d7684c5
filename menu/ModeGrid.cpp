/*
 * Builds the nodes of the mode grid from the look table and later answers which cell lies under a
 * point. build() comes first, because the badges and the repainting use the cell pointers it
 * stores. The nodes are children of the layer passed in, so the grid must not be used once that
 * layer is gone. Hit tests use layer coordinates, which stay the same while the layer slides.
 */
#include "menu/ModeGrid.h"

#include "framework/StoredKeys.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/ColorRect.h"
#include "menu/MenuText.h"

using namespace engine;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// The pictures are drawn at this size and stretched over the whole cell.
constexpr float kPictureWidth = 160, kPictureHeight = 284;

// The reverse undoes the growth exactly, so the label is back at its own scale after each 1.2 s
// round and does not creep larger.
void pulse(Node& node) {
    Ptr<ScaleBy> grow = ScaleBy::create(0.6f, 1.05f);
    node.runAction(RepeatForever::create(Sequence::create({grow, grow->reverse()})).get());
}

}  // namespace

void ModeGrid::build(Node& layer, Size win, float bottom, bool chinese, Color4B colorful) {
    // In a 640 x 1136 window with bottom at 100, a cell is about 213.3 wide and (1136 - 100) / 7 =
    // 148 high.
    const float cw = win.width / 3, ch = (win.height - bottom) / 7;
    for (const ModeCellLook& look : modeCellLooks()) {
        const int i = index(look.cell);
        const Color4B colour = look.shade == CellShade::Black   ? kBlack
                               : look.shade == CellShade::White ? kWhite
                                                                : colorful;
        Ptr<ColorRect> cell = ColorRect::create(colour, cw, ch);
        // The page starts one window width to the right. With the sizes above, Classic (column 0,
        // row 6) has its corner at (640, 988) and its top edge at 1136.
        const Vec2 corner{win.width + static_cast<float>(look.column) * cw, bottom + static_cast<float>(look.row) * ch};
        cell->setPosition(corner);
        layer.addChild(cell.get(), 1);
        // The layer holds the cell from here on, so this raw pointer outlives the local Ptr.
        cells_[i] = cell.get();

        const Vec2 centre = corner + Vec2(cw / 2, ch / 2);
        if (look.picture) {
            Ptr<Sprite> picture = Sprite::create(look.picture);
            picture->setPosition(centre);
            // The two axes scale apart, so a picture fills the cell exactly but does not keep its
            // proportions.
            picture->setScaleX(cw / kPictureWidth);
            picture->setScaleY(ch / kPictureHeight);
            layer.addChild(picture.get(), 2);
        }

        const Color3B text = look.shade == CellShade::White ? colors::black : colors::white;
        Label* label = menu_text::add(layer, chinese ? look.chinese : look.english, menu_text::font(chinese),
                                      chinese ? 45 : look.englishSize, text, centre, 5);
        pulse(*label);
        labels_[i] = label;
    }

    // An arrow left of the word.
    Label* back = label(ModeCell::Back);
    Ptr<Sprite> arrow = Sprite::create("button_back.png");
    // As a child of the label, the arrow is placed from the label's own corner and pulses along
    // with the word.
    arrow->setPosition(-20, back->contentSize().height / 2);
    arrow->setScale(0.75f);
    back->addChild(arrow.get(), 1);
}

void ModeGrid::addBadges(Node& layer) {
    for (const BadgedCell& badged : kBadgedCells) {
        const ColorRect* c = cell(badged.cell);
        Ptr<Sprite> badge = Sprite::create("newFlag.png");
        // Anchored by its top left corner, the badge sits flush in the top left corner of its
        // cell.
        badge->setAnchorPoint({0, 1});
        badge->setPosition(c->position() + Vec2(0, c->contentSize().height));
        badge->setScale(0.85f);
        badge->setVisible(keys::read(keys::beginnerMode(badged.mode)));
        layer.addChild(badge.get(), 19);
        badges_[index(badged.cell)] = badge.get();
    }
}

void ModeGrid::paintColorful(Color4B colour) {
    ColorRect* c = cell(ModeCell::Colorful);
    c->setColor(colour.rgb());
    c->setOpacity(colour.a);
}

std::optional<ModeCell> ModeGrid::cellAt(Vec2 p) const {
    // Cells are null until build() has run, so an earlier question finds nothing instead of
    // crashing.
    for (int i = 0; i < kModeCellCount; ++i)
        if (cells_[i] && cells_[i]->boundingBox().contains(p)) return static_cast<ModeCell>(i);
    return std::nullopt;
}
