/*
 * Sets up a resting board as a race to 50 tiles against a clock that counts up.
 */
#include "modes/classic/Classic.h"

// The help texts spell out the goal, so change them with it.
Classic::Classic()
    : RestingBoardLayer({
          .mode = {.number = 1,
                   .title = {"Classic Mode", "经典模式"},
                   .help = {.line2 = {"Get 50 black tiles as soon as possible.", "用最快速度完成50个黑块儿."}},
                   .record = RecordKey::time(keys::bestTime),
                   .winColour = {0, 112, 238, 255}},
          .goal = 50,
          .touchTolerance = 150,
          .innerMargin = 30,
          .moveDuration = 0.15f,
          .clock = RaceClock::Way::Up,
      }) {}
