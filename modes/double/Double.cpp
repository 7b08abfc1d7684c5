/*
 * Sets up a scrolling board with two dark tiles a row and picks their columns: rowColumns draws
 * the leader, and partnerColumn finds it a partner.
 */
#include "modes/double/Double.h"

#include "framework/Random.h"
#include "framework/StoredKeys.h"

namespace {
constexpr engine::Color4B kLeader{151, 189, 104, 255}, kPartner{144, 114, 78, 255};
}  // namespace

Double::Double()
    : ScrollingBoardLayer({
          .mode = {.number = 11,
                   .title = {"Double Mode", "双骄模式"},
                   .help = multiTileHelp({"There are double tiles, do not miss one.",
                                          "双管齐下，双指齐出，不要漏掉任何一个哦"}),
                   .record = RecordKey::count(keys::bestNumMode(11)),
                   .winColour = kLeader},
          .speed = 15,
          .speedIncrement = 0.005f,
          .touchTolerance = 60,
          .effects = MultiTileJudge::effects(),
          .multiTile = MultiTileRules{.tileColours = {kLeader, kPartner}, .rowColumns = rowColumns},
      }) {}

// Keeps at least one column between the two tiles: leader 1 can only pair with 3, while leader 0
// takes 2 or 3.
int Double::partnerColumn(int leader) {
    switch (leader) {
        case 0: return getRandomNumber(0, 2) == 0 ? 2 : 3;
        case 1: return 3;
        case 2: return 0;
        // Reached by leader 3.
        default: return getRandomNumber(0, 2) == 0 ? 0 : 1;
    }
}

std::vector<int> Double::rowColumns() {
    const int leader = getRandomNumber(0, 4);
    // Leader first, the same order as the tile colours.
    return {leader, partnerColumn(leader)};
}
