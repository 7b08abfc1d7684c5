#pragma once
// A checked replay played back by a host that runs the ticks itself (the window, at real
// speed): its set-up before the game launches, then before each tick the input due by then.
// Once it has all played the game runs on with no input.

#include <optional>

#include "engine/host/Application.h"
#include "engine/host/replay/Command.h"
#include "engine/host/replay/ReplayFile.h"
#include "engine/store/Store.h"

namespace engine::replay {

class Playback {
public:
    // `script` as readReplay gives it; stored values go to `store`.
    Playback(ReplayScript script, Application& app, Store& store)
        : script_(std::move(script)), next_(script_.next()), app_(app), store_(store) {}

    // Before the game launches: the seed and what the store held.
    void setUp();
    void beforeTick();
    bool finished() const { return !next_ && ticksLeft_ == 0; }

private:
    void play(const Command& command);
    void playNext();

    ReplayScript script_;
    std::optional<Command> next_;  // the command to play next
    Application& app_;
    Store& store_;
    long ticksLeft_ = 0;  // of the tick line being played
};

}  // namespace engine::replay
