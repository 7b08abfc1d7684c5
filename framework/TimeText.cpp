/*
 * Turns seconds into text and lays that text out on four labels. The order of calls matters: show
 * sets the strings, placeAroundSeconds then measures the resulting widths, and keepInside corrects
 * the placed row. The label pointers are not checked, so they must be set beforehand.
 */
#include "framework/TimeText.h"

#include <cstdio>
#include <tuple>
#include <utility>

std::string threeDecimals(float seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", seconds);
    return buf;
}

TimeText formatTime(float t) {
    char buf[32];
    TimeText out;
    if (t < 60) {
        std::snprintf(buf, sizeof buf, "%.3f", t);
        out.seconds = buf;
        return out;
    }
    // Whole minutes by integer division: 125.5 gives m = 2, leaving 5.5, written "5.50".
    const int m = static_cast<int>(t) / 60;
    out.minutesForm = true;
    out.minutes = std::to_string(m);
    std::snprintf(buf, sizeof buf, "%.2f", t - 60.0f * static_cast<float>(m));
    out.seconds = buf;
    return out;
}

#include "engine/nodes/Label.h"

void TimeLabels::show(const TimeText& text) const {
    seconds->setString(text.seconds);
    colon->setVisible(text.minutesForm);
    minutes->setVisible(text.minutesForm);
    if (text.minutesForm) minutes->setString(text.minutes);
}

void TimeLabels::placeAroundSeconds(float gap) const {
    const engine::Vec2 s = seconds->position();
    const float half = seconds->contentSize().width * seconds->scale() / 2;
    // Seconds and minutes are taken as centred on their positions. With seconds 100 wide at x 200
    // and a gap of 4, the colon goes to 146 and the mark to 254; minutes 40 wide go to 146 - 24 =
    // 122, so the colon must be placed first.
    colon->setPosition(s.x - (half + gap), s.y);
    minutes->setPosition(colon->x() - (minutes->contentSize().width * minutes->scale() / 2 + gap), s.y);
    mark->setPosition(s.x + half + gap, s.y);
}

void TimeLabels::keepInside(float left, float right, float gap) const {
    auto extent = [&] {
        // Hidden labels are left out, so they cannot cause a shrink or a shift.
        const engine::Label* first = minutes->isVisible() ? minutes : seconds;
        const engine::Label* last = mark->isVisible() ? mark : seconds;
        return std::pair{first->boundingBox().minX(), last->boundingBox().maxX()};
    };
    auto [from, to] = extent();
    // Hours of play: the whole time shrinks about its seconds rather than run off the panel.
    if (to - from > right - left) {
        // A row 400 wide in a space of 300 gives 0.75. The gap shrinks alike, and the extent is
        // measured again because the shift below needs the new edges.
        const float fit = (right - left) / (to - from);
        for (engine::Label* l : {minutes, colon, seconds, mark}) l->setScale(l->scale() * fit);
        placeAroundSeconds(gap * fit);
        std::tie(from, to) = extent();
    }
    const float shift = from < left ? left - from : to > right ? right - to : 0;
    for (engine::Label* l : {minutes, colon, seconds, mark}) l->setPosition(l->x() + shift, l->y());
}

void TimeLabels::setVisible(bool visible) const {
    for (engine::Label* l : {minutes, colon, seconds, mark}) l->setVisible(visible);
}

void TimeLabels::removeFromParent() const {
    for (engine::Label* l : {minutes, colon, seconds, mark}) l->removeFromParent();
}
