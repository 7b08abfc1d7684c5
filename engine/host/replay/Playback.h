#pragma once
// A checked replay played back by a host that runs the ticks itself (the window, at real
// speed): its set-up before the game launches, then before each tick the input due by then.
// Once it has all played the game runs on with no input.

#include <cstddef>
#include <vector>

#include "engine/host/Application.h"
#include "engine/host/replay/Command.h"
#include "engine/store/Store.h"

namespace engine::replay {

class Playback {
public:
    // `commands` as readReplay gives them; stored values go to `store`.
    Playback(std::vector<Command> commands, Application& app, Store& store)
        : commands_(std::move(commands)), app_(app), store_(store) {}

    // Before the game launches: the seed and what the store held.
    void setUp();
    void beforeTick();
    bool finished() const { return next_ == commands_.size() && ticksLeft_ == 0; }

private:
    void play(const Command& command);

    std::vector<Command> commands_;
    Application& app_;
    Store& store_;
    std::size_t next_ = 0;
    long ticksLeft_ = 0;  // of the tick line being played
};

}  // namespace engine::replay
