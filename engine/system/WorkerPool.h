#pragma once
// A few threads that load content while the game builds and draws its first frames. Whoever
// needs a result takes it from its Pending: done, it is handed over; being made, the taker
// waits; not started yet, the taker makes it at once on its own thread, so a busy pool never
// makes the game wait longer than doing the work itself would.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::system {

namespace detail {

struct Job {
    virtual ~Job() = default;
    // Runs the work unless another thread has already begun it.
    virtual void runOnce() = 0;
};

template <class T>
struct TypedJob final : Job {
    explicit TypedJob(std::function<T()> w) : work(std::move(w)), result(promise.get_future()) {}
    void runOnce() override {
        if (started.exchange(true)) return;
        try {
            promise.set_value(work());
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
        work = nullptr;  // what it captured goes with it
    }
    std::atomic<bool> started{false};
    std::function<T()> work;
    std::promise<T> promise;
    std::future<T> result;
};

}  // namespace detail

template <class T>
class Pending {
public:
    Pending() = default;
    explicit Pending(std::shared_ptr<detail::TypedJob<T>> job) : job_(std::move(job)) {}

    // False once taken (and for a default one).
    bool valid() const { return job_ != nullptr; }
    // The result, once: made here if no worker has begun it, else waited for.
    T take() {
        std::shared_ptr<detail::TypedJob<T>> job = std::move(job_);
        job->runOnce();
        return job->result.get();
    }

private:
    std::shared_ptr<detail::TypedJob<T>> job_;
};

class WorkerPool {
public:
    // What a frame is about to wait for (images) goes before what only may be asked for
    // later (sounds), and background work never takes every thread.
    enum class Priority { Soon, Background };

    // The one the content loaders share, started on first use: four threads at most, fewer
    // on a small machine, and at most half of them on background work. It is never
    // destroyed; at exit it stops taking work.
    static WorkerPool& shared();

    WorkerPool(int threads, int backgroundThreads);
    // Joins the threads after the work they are doing; work not started is left to its
    // Pending (made there if it is ever taken).
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    template <class F>
    auto submit(Priority priority, F work) -> Pending<decltype(work())> {
        using T = decltype(work());
        auto job = std::make_shared<detail::TypedJob<T>>(std::move(work));
        enqueue(priority, job);
        return Pending<T>(std::move(job));
    }

private:
    // Takes no more work (queued work is left to its Pending) and returns once no thread is
    // running any; the threads stay, idle.
    void close();
    void enqueue(Priority priority, std::shared_ptr<detail::Job> job);
    void serve();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::shared_ptr<detail::Job>> soon_, background_;
    int running_ = 0, backgroundRunning_ = 0;
    const int backgroundThreads_;
    bool closed_ = false, stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine::system
