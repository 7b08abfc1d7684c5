/*
 * Hands the shared scrolling board its settings and adds one piece of behaviour, the draw of a
 * row's three columns. The board receives that draw as a callback in its multi-tile rules, beside
 * the three tile colours and the speed limit. The draw changes no state; it reads _isStarted only
 * to choose how its log lines are numbered.
 */
#include "modes/triple/Triple.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "framework/Random.h"
#include "framework/StoredKeys.h"

using namespace engine;

namespace {
constexpr Color4B kLeader{117, 149, 40, 255}, kSecond{235, 187, 76, 255}, kThird{195, 134, 116, 255};
}  // namespace

Triple::Triple()
    : ScrollingBoardLayer({
          .mode = {.number = 14,
                   .title = {"Triple Mode", "小三模式"},
                   .help = multiTileHelp({"There are triple tiles, do not miss one.",
                                          "三管齐下，三指齐出，不要漏掉任何一个哦"}),
                   .record = RecordKey::count(keys::bestNumMode(14)),
                   .winColour = kLeader,
                   .darkNumbersOnWin = true},
          .speed = 8,
          .speedIncrement = 0.003f,
          .touchTolerance = 70,
          .columns = 6,
          .rowsOnScreen = 6,
          .darkRows = 8,
          .startLabelSize = 40,
          .effects = MultiTileJudge::effects(),
          .multiTile = MultiTileRules{.tileColours = {kLeader, kSecond, kThird},
                                      .rowColumns = [this] { return rowColumns(); },
                                      .speedLimit = 10},
      }) {}

std::vector<int> Triple::rowColumns() const {
    // Each column drawn again until it differs from the ones before it in the row.
    // The board's first rows count 1 to 3 in the log, the rows that come back 4 to 6.
    const int first = _isStarted ? 4 : 1;
    std::vector<int> columns;
    // At most two of the six columns are taken when a draw is made, so a free one is left. After 2
    // and 5, another 5 is thrown away and drawn again. The result keeps the order of drawing and
    // is not sorted.
    for (int i = 0; i < 3; ++i) {
        int column = getRandomNumber(0, 6);
        while (std::find(columns.begin(), columns.end(), column) != columns.end()) column = getRandomNumber(0, 6);
        log::write("-- num%d : %d --", first + i, column);
        columns.push_back(column);
    }
    log::write(_isStarted ? "===NUM4:NUM5:NUM6 : %d:%d:%d===" : "===NUM1:NUM2:NUM3 : %d:%d:%d===", columns[0],
               columns[1], columns[2]);
    return columns;
}

