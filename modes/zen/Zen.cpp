/*
 * Holds only the settings passed to the resting board: a clock running down from 30, a goal of 0
 * and six dark rows. It adds no play logic, so changes start from these values or the base class.
 */
#include "modes/zen/Zen.h"

Zen::Zen()
    : RestingBoardLayer({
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
          .clock = RaceClock::Way::Down,
          .effects = {"click.mp3", "error_piano.m4a", "newBest.wav"},
          .logColumns = true,
          .logTouches = false,
      }) {}
