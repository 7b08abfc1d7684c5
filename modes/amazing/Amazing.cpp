/*
 * Configures the shared scrolling board as a grid of six columns with six rows on screen; the
 * running of the game is left to ScrollingBoardLayer.
 */
#include "modes/amazing/Amazing.h"


// The 10 in the record key matches the mode number, so change both together.
Amazing::Amazing()
    : ScrollingBoardLayer({
          .mode = {.number = 10,
                   .title = {"Amazing Mode", "地狱模式"},
                   .help = {.line2 = {"Use all your fingers, do not miss one tile.", "燃烧吧小宇宙，不要放过任何一个黑块儿"},
                            .line2SizeEn = 33,
                            .line2SizeZh = 35},
                   .record = RecordKey::count(keys::bestNumMode(10)),
                   .winColour = {69, 184, 183, 255},
                   .darkNumbersOnWin = true},
          .speed = 15,
          .speedIncrement = 0.005f,
          .touchTolerance = 70,
          .columns = 6,
          .rowsOnScreen = 6,
          .darkRows = 8,
          .startLabelSize = 40,
          .tileUnderTapWins = true,
      }) {}
