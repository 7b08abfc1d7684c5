#pragma once
// Sleeps until the next SDL event or a time, whichever comes first.
//
// SDL itself waits so for the window systems it can wait on (X11, Wayland); for the others
// it looks at its queue every millisecond, waking the thread each time. Under the drivers
// that have no events of their own (dummy, offscreen) every event comes through
// SDL_PushEvent, so there a watch on the queue wakes a plain timed sleep instead, at once
// for an event pushed from any thread.

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace engine {

class EventWait {
public:
    // For the video driver SDL runs now; on the thread that takes the events.
    EventWait();
    ~EventWait();
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    // The next event into `e` (true), or false once `seconds` have passed without one.
    bool next(SDL_Event& e, double seconds);
    // The next event already queued, without sleeping.
    bool poll(SDL_Event& e);

    // Whether the sleep is our own rather than SDL's.
    bool sleepsItself() const { return sleepsItself_; }

private:
    static int watch(void* self, SDL_Event* e);

    bool sleepsItself_;
    SDL_threadID taker_;
    std::mutex mutex_;
    std::condition_variable pushed_;
    std::uint64_t pushes_ = 0;  // by other threads, counted as the watch sees them
    std::uint64_t emptyAt_ = 0;  // pushes_ as the last look that found the queue empty began
};

}  // namespace engine
