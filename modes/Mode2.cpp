/*
 * Builds mode 2 entirely from values handed to ScrollingBoardLayer: a speed of 15 with increment
 * 0.005, a tolerance of 100, and its texts.
 */
#include "modes/Mode2.h"

Mode2::Mode2()
    : ScrollingBoardLayer({
          .modeNumber = 2,
          .speed = 15,
          .speedIncrement = 0.005f,
          .touchTolerance = 100,
          .helpLine = {"Tile's speed is faster and faster, Do not miss one.", "不要漏掉任何一个黑块儿,速度会越来越快."},
          .helpLineSizeEn = 29,
          .helpLineSizeZh = 34,
          .title = {"Arcade Mode", "街机模式"},
          .winColour = {135, 40, 175, 255},
      }) {}
