#pragma once
// The clock of a race at the top centre of the screen: minutes, colon, seconds and mark, the
// minutes and colon shown only from a minute on. It counts the run's time up from zero, or a
// limit down, by the same step a frame.

#include "engine/base/Geometry.h"
#include "framework/TimeText.h"

namespace engine {
class Node;
}

struct RaceClock {
    enum class Way { None, Up, Down };

    // What one frame adds to the run's time, or takes off the limit.
    static constexpr float kStep = 0.014166667f;

    // The labels at `top`, showing `start` as a countdown shows it.
    void addTo(engine::Node& layer, engine::Vec2 top, float start);
    // One frame more of the run's time, centred at `top` (a little right in the minutes form).
    void countUp(engine::Vec2 top);
    // One frame off `left`, shown centred at `top`.
    void countDown(float& left, engine::Vec2 top);
    // Takes the labels off the screen; nothing for a clock already gone.
    void remove();
    bool shown() const { return labels.seconds != nullptr; }

    TimeLabels labels;
    float elapsed = 0;
};
