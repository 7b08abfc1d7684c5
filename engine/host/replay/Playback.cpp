/*
 * Keeps one command read ahead and a count of ticks still owed, and plays commands until a tick
 * line gives it something to count.
 */
#include "engine/host/replay/Playback.h"

#include "engine/host/replay/Perform.h"
#include "engine/log/Log.h"

namespace engine::replay {

void Playback::play(const Command& c) {
    if (c.kind == Command::Kind::Tick) ticksLeft_ = c.number;
    else if (const std::string why = perform(c, app_, store_); !why.empty()) log::error("replay: %s", why.c_str());
}

void Playback::playNext() {
    const Command c = std::move(*next_);
    next_ = script_.next();
    play(c);
}

void Playback::setUp() {
    while (next_ && !next_->needsGame()) playNext();
}

// With `tick 2`, `down 5 5`, `tick 1`, the touch goes down just before the third tick.
void Playback::beforeTick() {
    if (finished()) return;
    while (ticksLeft_ == 0 && next_) playNext();
    if (ticksLeft_ > 0) --ticksLeft_;
    if (finished()) log::write("the replay has played to its end");
}

}  // namespace engine::replay
