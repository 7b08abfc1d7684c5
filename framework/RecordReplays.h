#pragma once
// The replays of runs that set their record. A run's start is marked as its screen is about to
// be built; each run in play is looked at once every step of play is over (a tick, an input),
// and a run that has just set its record is kept, to be watched again, as replays/<mode>.txt.

#include <string>
#include <vector>

class Run;

// Played after a record's run: its panel and the new-record badge.
inline constexpr long kRecordReplayTailTicks = 180;

class RecordReplays {
public:
    // The one the game's host reads at each step's end.
    static RecordReplays& ofHost();

    // Before a run's screen is built: a replay kept later starts here.
    void runStarts();
    // `run` is in play as mode `mode` (a name of ModeNames) until it is removed.
    void add(Run& run, std::string mode);
    // A run that leaves in the middle of a step still has its record kept at the step's end.
    void remove(Run& run);

    // Between two steps of play (engine::Director::setStepEnd).
    void atStepEnd();

private:
    struct InPlay {
        Run* run;
        std::string mode;
    };
    std::vector<InPlay> runs_;
    std::vector<std::string> left_;  // the modes of runs gone since that set their record
};
