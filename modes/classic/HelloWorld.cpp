/*
 * Adds a running clock to the resting board and supplies the rules of the fifty-tile race.
 * addRunLabels creates the clock, Timed advances it on each frame, and removeClock takes it away
 * before the result is shown.
 */
#include "modes/classic/HelloWorld.h"

#include "engine/nodes/Label.h"

using namespace engine;

// Delegates to the constructor below, which lets a derived mode reuse the clock with other rules.
HelloWorld::HelloWorld()
    : HelloWorld({
          .mode = {.number = 1,
                   .title = {"Classic Mode", "经典模式"},
                   .help = {.line2 = {"Get 50 black tiles as soon as possible.", "用最快速度完成50个黑块儿."}},
                   .record = RecordKey::time(keys::bestTime),
                   .winColour = {0, 112, 238, 255}},
          .goal = 50,
          .touchTolerance = 150,
          .innerMargin = 30,
          .moveDuration = 0.15f,
      }) {}

HelloWorld::HelloWorld(RestingRules rules) : RestingBoardLayer(std::move(rules)) {}

void HelloWorld::addRunLabels() {
    _totalTime = 0;
    const Vec2 top{W() / 2, H() - 50};
    // A countdown shows where it starts.
    _timeLabel = Label::addTo(*this, threeDecimals(_timeLeft), "Arial-BoldMT", 50, {255, 0, 0}, top, 8);
    _colonLabel = Label::addTo(*this, ":", "Arial-BoldMT", 50, {255, 0, 0}, top, 8);
    _minuteLabel = Label::addTo(*this, "0", "Arial-BoldMT", 50, {255, 0, 0}, top, 8);
    _secondMarkLabel = Label::addTo(*this, "\"", "Arial-BoldMT", 50, {255, 0, 0}, top, 8);
    clock().placeAroundSeconds(10);
    _colonLabel->setVisible(false);
    _minuteLabel->setVisible(false);
}

void HelloWorld::Timed() {
    // Time is counted in frames, so 100 calls add about 1.417 whatever their real length.
    _totalTime += 0.014166667f;
    const TimeText text = formatTime(_totalTime);
    clock().show(text);
    _timeLabel->setPosition(W() / 2 + (text.minutesForm ? 25 : 0), H() - 50);
    clock().placeAroundSeconds(10);
}

void HelloWorld::removeClock() {
    // Win and removeClockLabels can both arrive here; the later call finds null and returns.
    if (!_timeLabel) return;
    clock().removeFromParent();
    _timeLabel = _colonLabel = _minuteLabel = _secondMarkLabel = nullptr;
}

void HelloWorld::removeClockLabels() { removeClock(); }

void HelloWorld::Win() {
    // The clock stops with the goal tap; the panel shows the time it stopped at.
    removeClock();
    RestingBoardLayer::Win();
}
