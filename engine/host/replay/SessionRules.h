#pragma once
// What holds across the lines of a session: `seed`, `lang` and `mode` come before the game
// starts (the first tick, touch or key), and a mode is one this build has.

#include <string>
#include <vector>

#include "engine/host/replay/Command.h"

namespace engine::replay {

class SessionRules {
public:
    // `started`: the game is running already, so the set-up is over.
    explicit SessionRules(std::vector<std::string> modes, bool started = false)
        : modes_(std::move(modes)), started_(started) {}

    // Empty when `command` may come now, and it then counts as having come; else why not.
    std::string admit(const Command& command);
    bool gameStarted() const { return started_; }

private:
    std::vector<std::string> modes_;
    bool started_ = false;
};

}  // namespace engine::replay
