#include "engine/host/window/FrameThread.h"

#include <SDL.h>

#ifdef __linux__
#include <sched.h>

#include "engine/host/window/SchedAttr.h"
#endif

namespace engine {

namespace {

#ifdef __linux__
bool askForShortTurns() {
    const pid_t self = currentThreadId();
    SchedAttr attr{};
    if (!readSchedAttr(self, attr)) return false;
    if (attr.policy != SCHED_OTHER) return false;  // someone chose otherwise; leave it
    attr.flags = 0;
    attr.runtime = static_cast<std::uint64_t>(kShortTurnMicros) * 1000;
    if (!writeSchedAttr(self, attr)) return false;
    // A kernel without custom turns reads back none.
    SchedAttr kept{};
    return readSchedAttr(self, kept) && kept.runtime == attr.runtime;
}
#else
bool askForShortTurns() { return false; }
#endif

}  // namespace

FrameThreadHurry hurryFrameThread() {
    FrameThreadHurry hurry;
    // Setting the attributes sets the nice value too; they are read first, so it stays.
    hurry.shortTurns = askForShortTurns();
    hurry.raised = SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH) == 0;
    return hurry;
}

}  // namespace engine
