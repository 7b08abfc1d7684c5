/*
 * Feeds commands to perform between the host's ticks, with a tick line acting as a countdown that
 * holds back the commands after it.
 */
#include "engine/host/replay/Playback.h"

#include "engine/host/replay/Perform.h"
#include "engine/log/Log.h"

namespace engine::replay {

void Playback::play(const Command& c) {
    if (c.kind == Command::Kind::Tick) ticksLeft_ = c.number;
    else if (const std::string why = perform(c, app_, store_); !why.empty()) log::error("replay: %s", why.c_str());
}

void Playback::setUp() {
    while (next_ < commands_.size() && !commands_[next_].needsGame()) play(commands_[next_++]);
}

// For "down", "tick 2", "up", the first call presses and leaves 1, the second leaves 0 and the
// third lifts.
void Playback::beforeTick() {
    if (finished()) return;
    while (ticksLeft_ == 0 && next_ < commands_.size()) play(commands_[next_++]);
    if (ticksLeft_ > 0) --ticksLeft_;
    if (finished()) log::write("the replay has played to its end");
}

}  // namespace engine::replay
