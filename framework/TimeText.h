#pragma once
// How the game writes a time: "12.345" under a minute; from 60 s on, minutes and seconds
// ("1", ":", "5.25", then the mark ").

#include <string>

struct TimeText {
    bool minutesForm = false;
    std::string minutes;  // "%d"; empty under a minute
    std::string seconds;  // "%.3f" under a minute, else "%.2f" of what is left after the minutes
};

TimeText formatTime(float seconds);

// "%.3f": how a countdown shows its seconds.
std::string threeDecimals(float seconds);

namespace engine {
class Label;
}

// The four labels of a time: minutes, colon, seconds, mark, left to right.
struct TimeLabels {
    engine::Label* minutes = nullptr;
    engine::Label* colon = nullptr;
    engine::Label* seconds = nullptr;
    engine::Label* mark = nullptr;

    // Writes the time; the colon and the minutes show only in the minutes form.
    void show(const TimeText& text) const;
    // Places the colon, the minutes and the mark around the seconds label, `gap` apart.
    void placeAroundSeconds(float gap) const;
    // Moves the placed time within left to right, and shrinks it where it is wider.
    void keepInside(float left, float right, float gap) const;
    void setVisible(bool visible) const;
    void removeFromParent() const;
};
