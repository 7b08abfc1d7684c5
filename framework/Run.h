#pragma once
// One run of a mode from its end's point of view: it ends once, with one outcome, and the
// outcome and the mode's ending say which result panel follows and after how long.

#include <optional>

// How a run ended.
enum class Outcome {
    Goal,        // the last tile of the run was tapped: the panel at once
    WrongTap,    // a tap on white: the losing panel after the red flash
    MissedTile,  // a dark tile left the board untapped
    TimeOut,     // the clock ran out
    Crash,       // the runner or the ball hit something
    LivesGone,   // the stock that carried the run through its misses is spent
};

// What a mode's runs end with, where it differs from the outcome's own panel and delay.
struct Ending {
    enum class Panel {
        ByOutcome,   // the losing panel after a wrong tap or a crash, the winning one otherwise
        Losing,      // whatever the outcome
        Winning,
        ModeShowsIt, // once what the mode waits for has happened (a fall that lasts as long as it lasts)
    };
    Panel panel = Panel::ByOutcome;
    std::optional<float> delay = {};  // seconds from the end to the panel; none: by the outcome
};

class Run {
public:
    explicit Run(Ending ending = {}) : ending_(ending) {}

    // The one end of the run: false, doing nothing, when it has ended already.
    bool end(Outcome why) {
        if (outcome_) return false;
        outcome_ = why;
        return true;
    }
    bool ended() const { return outcome_.has_value(); }
    std::optional<Outcome> outcome() const { return outcome_; }

    // What the end calls for: no panel of the run's own when the mode shows it.
    bool panelFollows() const { return ending_.panel != Ending::Panel::ModeShowsIt; }
    bool endsInGameOver() const;
    float panelDelay() const;

private:
    Ending ending_;
    std::optional<Outcome> outcome_;
};
