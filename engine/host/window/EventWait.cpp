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
    // What is queued already, SDL's own look at the queue included.
    if (SDL_WaitEventTimeout(&e, 0)) return true;
    bool woken = false;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        pushed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return pushes_ != seen_; });
        woken = pushes_ != seen_;
        seen_ = pushes_;
    }
    if (SDL_PollEvent(&e)) return true;
    if (!woken) return false;
    for (const auto until = std::chrono::steady_clock::now() + kQueueingGrace;
         std::chrono::steady_clock::now() < until;) {
        std::this_thread::yield();
        if (SDL_PollEvent(&e)) return true;
    }
    return false;
}

}  // namespace engine
