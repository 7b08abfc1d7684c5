#include "engine/host/window/FrameThread.h"

#include <SDL.h>

#ifdef __linux__
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace engine {

namespace {

#ifdef __linux__
// The kernel's struct sched_attr as of its first version (48 bytes); glibc has no wrapper
// for these calls, and the kernel's own header clashes with <sched.h>.
struct SchedAttr {
    std::uint32_t size;
    std::uint32_t policy;
    std::uint64_t flags;
    std::int32_t nice;
    std::uint32_t priority;
    std::uint64_t runtime;  // for a fair thread, the turn it asks for, in nanoseconds
    std::uint64_t deadline;
    std::uint64_t period;
};

bool askForShortTurns() {
    const auto self = static_cast<pid_t>(syscall(SYS_gettid));
    SchedAttr attr{};
    if (syscall(SYS_sched_getattr, self, &attr, sizeof attr, 0) != 0) return false;
    if (attr.policy != SCHED_OTHER) return false;  // someone chose otherwise; leave it
    attr.size = sizeof attr;
    attr.flags = 0;
    attr.runtime = static_cast<std::uint64_t>(kShortTurnMicros) * 1000;
    if (syscall(SYS_sched_setattr, self, &attr, 0) != 0) return false;
    // A kernel without custom turns reads back none.
    SchedAttr kept{};
    return syscall(SYS_sched_getattr, self, &kept, sizeof kept, 0) == 0 && kept.runtime == attr.runtime;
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
