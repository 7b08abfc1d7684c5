/*
 * Draws a race time with four labels and redraws them each frame, counting up from zero or down
 * from a limit. addTo has to come first, because both counts write through the label pointers it
 * sets.
 */
#include "framework/RaceClock.h"

#include "engine/log/Log.h"
#include "engine/nodes/Label.h"

using namespace engine;

void RaceClock::addTo(Node& layer, Vec2 top, float start) {
    elapsed = 0;
    auto label = [&](const std::string& text) { return Label::addTo(layer, text, "Arial-BoldMT", 50, {255, 0, 0}, top, 8); };
    labels.seconds = label(threeDecimals(start));
    labels.colon = label(":");
    labels.minutes = label("0");
    labels.mark = label("\"");
    labels.placeAroundSeconds(10);
    labels.colon->setVisible(false);
    labels.minutes->setVisible(false);
}

void RaceClock::countUp(Vec2 top) {
    elapsed += kStep;
    const TimeText text = formatTime(elapsed);
    labels.show(text);
    labels.seconds->setPosition(top.x + (text.minutesForm ? 25 : 0), top.y);
    labels.placeAroundSeconds(10);
}

void RaceClock::countDown(float& left, Vec2 top) {
    log::write("~~ %f ~~", 1.0 / 60);
    left -= kStep;
    // No minutes form here: even a limit over a minute is shown wholly in seconds.
    labels.seconds->setString(threeDecimals(left));
    labels.seconds->setPosition(top);
    labels.placeAroundSeconds(10);
}

void RaceClock::remove() {
    if (!shown()) return;
    labels.removeFromParent();
    // Clears the pointers, so shown() turns false and a second remove does nothing.
    labels = {};
}
