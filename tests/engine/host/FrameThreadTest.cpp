#include "engine/host/window/FrameThread.h"
#include "engine/host/window/SchedAttr.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>

using namespace engine;

namespace {

struct Scheduling {
    int nice = 0;
    std::uint64_t turnNanos = 0;  // 0: the kernel's own
};

Scheduling schedulingOf(pid_t thread) {
    SchedAttr attr{};
    readSchedAttr(thread, attr);
    return {getpriority(PRIO_PROCESS, static_cast<id_t>(thread)), attr.runtime};
}

// Kernels from 6.12 keep a fair thread's own turn.
bool kernelKeepsTurns() {
    utsname name{};
    int major = 0, minor = 0;
    return uname(&name) == 0 && std::sscanf(name.release, "%d.%d", &major, &minor) == 2 &&
           (major > 6 || (major == 6 && minor >= 12));
}

}  // namespace

TEST(FrameThread, TheHurryReachesTheCallingThreadAndNoOther) {
    // A thread that only waits, standing for the loaders and sound.
    std::mutex mutex;
    std::condition_variable changed;
    pid_t bystander = 0;
    bool done = false;
    std::thread other([&] {
        std::unique_lock lock(mutex);
        bystander = currentThreadId();
        changed.notify_all();
        changed.wait(lock, [&] { return done; });
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return bystander != 0; });
    }
    const Scheduling bystanderBefore = schedulingOf(bystander);

    // On a thread of its own, so the test process keeps its scheduling.
    FrameThreadHurry hurry;
    Scheduling before, after;
    std::thread([&] {
        before = schedulingOf(currentThreadId());
        hurry = hurryFrameThread();
        after = schedulingOf(currentThreadId());
    }).join();

    // Root may set the nice value itself; others need RealtimeKit, which a test machine may lack.
    if (geteuid() == 0) {
        EXPECT_TRUE(hurry.raised);
    }
    // Above the usual priority, and never lower than it was (the thread may have been born
    // hurried, from a window run earlier in this process).
    if (hurry.raised) {
        EXPECT_LT(after.nice, 0);
        EXPECT_LE(after.nice, before.nice);
    }
    EXPECT_EQ(hurry.shortTurns, kernelKeepsTurns());
    if (hurry.shortTurns) {
        // Both at once: asking for the turns must not undo the priority, or the other way.
        EXPECT_EQ(after.turnNanos, static_cast<std::uint64_t>(kShortTurnMicros) * 1000);
    }

    const Scheduling bystanderAfter = schedulingOf(bystander);
    EXPECT_EQ(bystanderAfter.nice, bystanderBefore.nice);
    EXPECT_EQ(bystanderAfter.turnNanos, bystanderBefore.turnNanos);
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    changed.notify_all();
    other.join();
}
