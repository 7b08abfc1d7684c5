/*
 * Sets up the resting board with a 30 second limit and no goal, and on each call of Timed() lowers
 * the clock and redraws it.
 */
#include "modes/zen/Mode3.h"

#include "engine/log/Log.h"
#include "engine/nodes/Label.h"

using namespace engine;

Mode3::Mode3()
    : HelloWorld({
          .mode = {.number = 3,
                   .title = {"Zen Mode", "禅模式"},
                   .help = {.line2 = {"Get black tiles as many as you can in 30 seconds.", "30秒内尽可能拿到更多的黑块儿."},
                            .line2SizeEn = 29,
                            .line2SizeZh = 35},
                   .record = RecordKey::count(keys::bestNumMode(3)),
                   .winColour = {9, 142, 72, 255}},
          .goal = 0,
          .darkRows = 6,
          .easedAdvance = false,
          .timeLimit = 30,
          .effects = {"click.mp3", "error_piano.m4a", "newBest.wav"},
          .logColumns = true,
          .logTouches = false,
      }) {}

void Mode3::Timed() {
    log::write("~~ %f ~~", 1.0 / 60);
    // A fixed amount per call, not measured time: 30 is used up after about 2118 calls. Reaching
    // zero is not tested here.
    _timeLeft -= 0.014166667f;
    _timeLabel->setString(threeDecimals(_timeLeft));
    _timeLabel->setPosition(W() / 2, H() - 50);
    clock().placeAroundSeconds(10);
}
