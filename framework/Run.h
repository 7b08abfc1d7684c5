#pragma once
// One run of a mode: what it has scored, the time on its clock, the record it plays against,
// and its end: it ends once, with one outcome, and the outcome and the mode's ending say which
// result panel follows and after how long.

#include <optional>
#include <utility>

#include "framework/Record.h"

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
    explicit Run(Ending ending = {}, RecordKey record = {}) : ending_(ending), recordKey_(std::move(record)) {}

    // --- the score: correct taps, pipes passed, tiles dodged ---
    int score() const { return score_; }
    void setScore(int score) { score_ = score; }
    // One more; the new score.
    int scoreOne() { return ++score_; }

    // --- the clock of a mode with a time limit: seconds left ---
    float timeLeft() const { return timeLeft_; }
    void setTimeLeft(float seconds) { timeLeft_ = seconds; }

    // --- the record ---
    // Reads the stored best, which the run's result will be measured against; as the mode's
    // screen is built (ModeLayer::init), since a record's replay writes the reads down in order.
    void readRecord(engine::Store& store) { record_ = Record(recordKey_, store); }
    const Record& record() const { return record_; }
    // A count key written with the record when the result sets it.
    void writeWithRecord(const keys::IntKey& key, int value) { record_.writeWithIt(key, value); }
    // Stores `result` when it beats the record (see Record::take); true when it did, and the
    // run then notes that it set its record.
    bool takeRecord(float result) {
        const bool set = record_.take(result);
        recordSet_ = recordSet_ || set;
        return set;
    }
    // For whoever keeps the replays of records, between two steps of play: true once after the
    // run set its record, false after that.
    bool takeRecordSetNote() { return std::exchange(recordSet_, false); }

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
    int score_ = 0;
    float timeLeft_ = 0;
    RecordKey recordKey_;
    Record record_;
    bool recordSet_ = false;
};
