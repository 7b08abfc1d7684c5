#include "engine/system/WorkerPool.h"

#include <pthread.h>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::system {

namespace {

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace


WorkerPool& WorkerPool::shared() {
    // Its threads last as long as the process: libraries keep state for each thread that
    // calls them (SDL its error text, for one), which a
    // thread that ended would leave behind unreachable. At exit the pool only stops taking
    // work and lets what is running finish.
    static WorkerPool* const pool = [] {
        // The game's own thread is busy too: leave it a core.
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        const int threads = std::clamp(cores - 1, 1, 4);
        return new WorkerPool(threads, std::max(1, threads / 2));
    }();
    static const struct Closer {
        ~Closer() { pool->close(); }
    } closer;
    return *pool;
}

WorkerPool::WorkerPool(int threads, int backgroundThreads) : backgroundThreads_(std::max(1, backgroundThreads)) {
    threads_.reserve(static_cast<std::size_t>(std::max(1, threads)));
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { serve(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        soon_.clear();
        background_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void WorkerPool::close() {
    std::unique_lock lock(mutex_);
    closed_ = true;
    soon_.clear();
    background_.clear();
    idle_.wait(lock, [this] { return running_ == 0; });
}

void WorkerPool::enqueue(Priority priority, std::shared_ptr<detail::Job> job) {
    {
        std::lock_guard lock(mutex_);
        // Closed, the work is left to its taker.
        if (closed_) return;
        (priority == Priority::Soon ? soon_ : background_).push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::serve() {
    // Named for profilers and debuggers, which otherwise show every thread as the game.
    pthread_setname_np(pthread_self(), "staccato-load");
    std::unique_lock lock(mutex_);
    for (;;) {
        const bool mayTakeBackground = !background_.empty() && backgroundRunning_ < backgroundThreads_;
        if (stopping_) return;
        if (soon_.empty() && !mayTakeBackground) {
            wake_.wait(lock);
            continue;
        }
        const bool background = soon_.empty();
        std::deque<std::shared_ptr<detail::Job>>& queue = background ? background_ : soon_;
        std::shared_ptr<detail::Job> job = std::move(queue.front());
        queue.pop_front();
        backgroundRunning_ += background;
        ++running_;
        lock.unlock();
        job->runOnce();
        job.reset();
        lock.lock();
        if (--running_ == 0) {
            idle_.notify_all();
            if (soon_.empty() && background_.empty()) {
                // Decoding frees whole pictures and sounds into this thread's heap arena,
                // which glibc keeps; give it back while nothing else is loading.
                lock.unlock();
                returnFreedMemory();
                lock.lock();
            }
        }
        if (background) {
            --backgroundRunning_;
            // A thread may have gone to sleep with background work waiting for this slot.
            if (!background_.empty()) wake_.notify_one();
        }
    }
}

}  // namespace engine::system
