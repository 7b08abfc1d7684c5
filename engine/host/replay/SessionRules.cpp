/*
 * Judges the commands of a session one by one, remembering only whether the game has started.
 * admit must see them in their order, because the first command that needs the game closes the
 * set-up for those after it.
 */
#include "engine/host/replay/SessionRules.h"

#include <algorithm>

namespace engine::replay {

std::string SessionRules::admit(const Command& c) {
    if (c.isSetUp() && started_)
        return std::string(commandWord(c.kind)) + " must come before the game starts (the first tick, touch or key)";
    const bool namesAMode = c.kind == Command::Kind::Mode || c.kind == Command::Kind::Start;
    if (namesAMode && std::find(modes_.begin(), modes_.end(), c.name) == modes_.end())
        return "this build has no mode '" + c.name + "'";
    if ((c.kind == Command::Kind::StoreWrite || c.kind == Command::Kind::Record) && keyTypes_)
        if (const char* type = keyTypes_(c.name); type && c.type != type)
            return std::string(commandWord(c.kind)) + ": " + c.name + " is kept as " + type + ", not " + c.type;
    // Reached only by an admitted command, so a refused one leaves the rules as they were.
    if (c.needsGame()) started_ = true;
    return {};
}

}  // namespace engine::replay
