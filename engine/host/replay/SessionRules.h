#pragma once
// What holds across the lines of a session: `seed`, `lang`, `mode` and `record` come before
// the game starts (the first tick, touch or key), a mode is one this build has, and a value
// for a key the game keeps has the type it keeps it as.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/replay/Command.h"

namespace engine::replay {

// The type the game keeps `key` as ("bool", "int" or "float"); null for a key it does not
// know, which may then have any.
using KeyTypes = std::function<const char*(std::string_view key)>;

class SessionRules {
public:
    // `started`: the game is running already, so the set-up is over.
    explicit SessionRules(std::vector<std::string> modes, bool started = false, KeyTypes keyTypes = {})
        : modes_(std::move(modes)), keyTypes_(std::move(keyTypes)), started_(started) {}

    // Empty when `command` may come now, and it then counts as having come; else why not.
    std::string admit(const Command& command);
    bool gameStarted() const { return started_; }

private:
    std::vector<std::string> modes_;
    KeyTypes keyTypes_;
    bool started_ = false;
};

}  // namespace engine::replay
