/*
 * Turns a run's ending and outcome into the kind of panel that follows and its delay in seconds;
 * what the mode's ending fixes goes before the outcome.
 */
#include "framework/Run.h"

bool Run::endsInGameOver() const {
    switch (ending_.panel) {
        case Ending::Panel::Losing: return true;
        case Ending::Panel::Winning: return false;
        case Ending::Panel::ByOutcome:
        case Ending::Panel::ModeShowsIt: break;
    }
    return outcome_ == Outcome::WrongTap || outcome_ == Outcome::Crash;
}

float Run::panelDelay() const {
    if (ending_.delay) return *ending_.delay;
    // A run that has not ended counts as Goal here, so its delay is 0.
    switch (outcome_.value_or(Outcome::Goal)) {
        case Outcome::Goal: return 0;
        case Outcome::WrongTap:
        case Outcome::Crash:
        case Outcome::LivesGone: return 1.6f;
        case Outcome::MissedTile:
        case Outcome::TimeOut: break;
    }
    return 1.2f;
}
