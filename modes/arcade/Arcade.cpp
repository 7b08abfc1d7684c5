/*
 * Supplies the settings for a scrolling board whose result is kept as a count.
 */
#include "modes/arcade/Arcade.h"

// Settings not named here keep their defaults. The mode number and the record key must both stay
// 2.
Arcade::Arcade()
    : ScrollingBoardLayer({
          .mode = {.number = 2,
                   .title = {"Arcade Mode", "街机模式"},
                   .help = {.line2 = {"Tile's speed is faster and faster, Do not miss one.",
                                      "不要漏掉任何一个黑块儿,速度会越来越快."},
                            .line2SizeEn = 29,
                            .line2SizeZh = 34},
                   .record = RecordKey::count(keys::bestNumMode(2)),
                   .winColour = {135, 40, 175, 255}},
          .speed = 15,
          .speedIncrement = 0.005f,
          .touchTolerance = 100,
      }) {}
