/*
 * Keeps the fixed look of the grid's cells in one constant table and lends it out by reference.
 * Rows stand in ModeCell order, not screen order, so a look is found by plain indexing, while code
 * that starts from a column and row has to search.
 */
#include "menu/ModeCells.h"

namespace {

using C = ModeCell;
constexpr CellShade B = CellShade::Black, Wh = CellShade::White;

// Row 6 is the top row of the grid.
constexpr std::array<ModeCellLook, kModeCellCount> kLooks{{
    {C::Classic, 0, 6, B, "Classic", 38, "经典", nullptr},
    {C::Arcade, 1, 6, Wh, "Arcade", 38, "街机", nullptr},
    {C::Zen, 2, 6, B, "Zen", 38, "禅", nullptr},
    {C::Crazy, 0, 5, Wh, "Crazy", 38, "惊险", nullptr},
    {C::Flappy, 1, 5, B, "Flappy", 40, "贱鸟", "flappyBg3.png"},
    {C::Race, 2, 5, Wh, "Race", 38, "竞技", nullptr},
    {C::Relay, 0, 3, Wh, "Relay", 38, "接力", nullptr},
    {C::Rush, 1, 4, Wh, "Rush", 38, "极速", nullptr},
    {C::Reverse, 2, 3, Wh, "Reverse", 38, "颠倒", nullptr},
    {C::Side, 0, 1, Wh, "Side", 38, "侧入", nullptr},
    {C::Frozen, 1, 3, B, "Frozen", 38, "冰封", "IceBlock2.png"},
    {C::Triple, 2, 1, Wh, "Triple", 38, "小三", nullptr},
    {C::Lightning, 0, 2, B, "Lightning", 38, "闪电", "lightingBg2.png"},
    {C::Double, 1, 2, Wh, "Double", 38, "双骄", nullptr},
    {C::Multiplayer, 2, 2, B, "Multiplayer", 37, "对战", "vsBg2.png"},
    {C::UpDown, 0, 4, B, "Up&Down", 34, "过山车", "upDownBg2.png"},
    {C::Heartbeat, 1, 1, B, "Heartbeat", 38, "心跳", "heartBg2.png"},
    {C::Running, 2, 4, B, "Running", 38, "跑酷", "runBg2.png"},
    {C::Back, 0, 0, B, "Back", 38, "返回", nullptr},
    {C::Amazing, 1, 0, Wh, "Amazing", 38, "地狱", nullptr},
    {C::Colorful, 2, 0, CellShade::Colorful, "Colorful", 38, "多彩", nullptr},
}};

// The table is indexed by ModeCell: every entry must sit at its own cell's index.
constexpr bool inCellOrder() {
    // If the Relay and Rush rows changed places, index 6 would hold Rush, whose value is 7, and
    // the build would stop instead of showing the wrong look.
    for (int i = 0; i < kModeCellCount; ++i)
        if (static_cast<int>(kLooks[i].cell) != i) return false;
    return true;
}
static_assert(inCellOrder());

}  // namespace

// The table has static storage, so callers may keep the reference for as long as the program runs.
const std::array<ModeCellLook, kModeCellCount>& modeCellLooks() { return kLooks; }
