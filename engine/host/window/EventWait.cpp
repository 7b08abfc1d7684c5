#include "engine/host/window/EventWait.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace engine {

namespace {

bool onlyPushedEvents() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// The watch sees an event just before SDL queues it; the taker, woken by it, may look at the
// queue a moment too soon. So long it looks again, and no longer: an event SDL then drops
// (a type turned off) must not keep it spinning.
constexpr auto kQueueingGrace = std::chrono::milliseconds(2);

}  // namespace

EventWait::EventWait() : sleepsItself_(onlyPushedEvents()), taker_(SDL_ThreadID()) {
    if (sleepsItself_) SDL_AddEventWatch(&EventWait::watch, this);
}

EventWait::~EventWait() {
    if (sleepsItself_) SDL_DelEventWatch(&EventWait::watch, this);
}

int EventWait::watch(void* self, SDL_Event* e) {
    auto& wait = *static_cast<EventWait*>(self);
    // The taker's own events are queued before it next looks; SDL's end-of-poll marker is
    // no event to wake for.
    if (e->type == SDL_POLLSENTINEL || SDL_ThreadID() == wait.taker_) return 0;
    {
        const std::lock_guard<std::mutex> lock(wait.mutex_);
        ++wait.pushes_;
    }
    wait.pushed_.notify_one();
    return 0;
}

bool EventWait::next(SDL_Event& e, double seconds) {
    if (!sleepsItself_) {
        // Rounded up: cut to whole milliseconds, the last one would be spent spinning.
        return SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(seconds * 1000))) != 0;
    }
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    std::unique_lock<std::mutex> lock(mutex_);
    std::uint64_t before = pushes_;
    lock.unlock();
    if (SDL_WaitEventTimeout(&e, 0)) return true;  // what is queued already
    lock.lock();
    for (;;) {
        // A push counted since the queue was last found empty, yet not in it now, is on its way.
        if (before == emptyAt_ && !pushed_.wait_until(lock, until, [&] { return pushes_ != before; })) {
            emptyAt_ = before;
            return false;
        }
        const std::uint64_t awaited = pushes_;
        lock.unlock();
        for (const auto queued = std::chrono::steady_clock::now() + kQueueingGrace;;) {
            if (SDL_PollEvent(&e)) return true;
            if (std::chrono::steady_clock::now() >= queued) break;
            std::this_thread::yield();
        }
        // SDL dropped what came: it is not to be waited for again.
        lock.lock();
        emptyAt_ = before = awaited;
    }
}

bool EventWait::poll(SDL_Event& e) {
    if (!sleepsItself_) return SDL_PollEvent(&e) != 0;
    std::unique_lock<std::mutex> lock(mutex_);
    const std::uint64_t before = pushes_;
    lock.unlock();
    if (SDL_PollEvent(&e)) return true;
    lock.lock();
    emptyAt_ = before;
    return false;
}

}  // namespace engine
