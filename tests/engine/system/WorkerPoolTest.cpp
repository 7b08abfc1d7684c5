/*
 * Checks where and when submitted work runs: on a pool thread, or on the thread that takes the
 * result if no worker has begun it. A Gate holds workers busy, so that a test can fix what is
 * running before it submits more. Every blocker must be let go before its result is taken, or
 * take() would wait for ever.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/system/WorkerPool.h"

namespace engine::system {
namespace {

using Priority = WorkerPool::Priority;

// Holds a pool thread until released, to see what the others do meanwhile.
struct Gate {
    // A shared future lets several blockers wait on one promise, and a single set_value() lets
    // them all go. It may be called only once for each Gate.
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::atomic<int> waiting{0};
    // The job keeps a pointer to this Gate, so the Gate must outlive it. The count goes up before
    // the wait, so a caller that sees it knows a thread is held.
    auto blocker() {
        return [this] {
            ++waiting;
            opened.wait();
            return 0;
        };
    }
    // This has no time limit: ask only for as many blockers as the pool can run at once.
    void waitForBlocked(int n) const {
        while (waiting < n) std::this_thread::yield();
    }
};

TEST(WorkerPool, AResultIsTakenOnceAndWorkersRunTheWork) {
    WorkerPool pool(2, 1);
    std::atomic<int> done{0};
    std::vector<Pending<std::thread::id>> pending;
    for (int i = 0; i < 8; ++i)
        pending.push_back(pool.submit(Priority::Soon, [&done] {
            ++done;
            return std::this_thread::get_id();
        }));
    // Once the workers have made them all, taking them makes none on this thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (done < 8 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    // A job counted in done has begun even if its id is not stored yet, so take() has at most to
    // wait for it.
    for (auto& p : pending) {
        ASSERT_TRUE(p.valid());
        EXPECT_NE(p.take(), std::this_thread::get_id());
        EXPECT_FALSE(p.valid());
    }
}

TEST(WorkerPool, WorkNoThreadHasBegunIsMadeByItsTaker) {
    WorkerPool pool(1, 1);
    Gate gate;
    Pending<int> blocked = pool.submit(Priority::Soon, gate.blocker());
    gate.waitForBlocked(1);
    // The only worker stands at the gate, so this job cannot begin there. The gate opens only
    // after the take(), so a take() that waited for the worker would hang.
    Pending<std::thread::id> queued = pool.submit(Priority::Soon, [] { return std::this_thread::get_id(); });
    EXPECT_EQ(queued.take(), std::this_thread::get_id());
    gate.open.set_value();
    EXPECT_EQ(blocked.take(), 0);
}

TEST(WorkerPool, BackgroundWorkLeavesThreadsForWorkNeededSoon) {
    WorkerPool pool(2, 1);
    Gate gate;
    Pending<int> first = pool.submit(Priority::Background, gate.blocker());
    Pending<int> second = pool.submit(Priority::Background, gate.blocker());
    // Waiting for two would never end, since the second background job is held back.
    gate.waitForBlocked(1);
    // The second thread does not take the second background job, so soon work still runs.
    std::promise<std::thread::id> ran;
    Pending<int> soon = pool.submit(Priority::Soon, [&ran] {
        ran.set_value(std::this_thread::get_id());
        return 1;
    });
    // The test waits on the job's own promise, not on take(), which could run the job on this
    // thread and hide that no worker was free.
    std::future<std::thread::id> ranOn = ran.get_future();
    ASSERT_EQ(ranOn.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_NE(ranOn.get(), std::this_thread::get_id());
    EXPECT_EQ(gate.waiting, 1);
    gate.open.set_value();
    // Each blocker gives 0 and the soon job 1, hence the sum. The second blocker finds the gate
    // already open, whoever runs it.
    EXPECT_EQ(first.take() + second.take() + soon.take(), 1);
}

TEST(WorkerPool, AnExceptionReachesTheTaker) {
    WorkerPool pool(1, 1);
    Pending<int> failing = pool.submit(Priority::Soon, []() -> int { throw std::runtime_error("broken"); });
    EXPECT_THROW(failing.take(), std::runtime_error);
}

TEST(WorkerPool, WorkLeftWhenThePoolEndsCanStillBeTaken) {
    // Declared outside the block so that it outlives the pool, which ends at the closing brace.
    Pending<std::string> left;
    {
        WorkerPool pool(1, 1);
        Gate gate;
        Pending<int> blocked = pool.submit(Priority::Soon, gate.blocker());
        gate.waitForBlocked(1);
        left = pool.submit(Priority::Soon, [] { return std::string("made later"); });
        gate.open.set_value();
        // This waits until the blocker has finished with the gate, which is destroyed before the
        // pool. The freed worker may make the string now or leave it to the later take(); the
        // value is the same.
        blocked.take();
    }
    EXPECT_EQ(left.take(), "made later");
}

}  // namespace
}  // namespace engine::system
