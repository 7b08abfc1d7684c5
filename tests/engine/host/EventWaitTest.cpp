#include "engine/host/window/EventWait.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;

namespace engine {
namespace {

// SDL's dummy video driver, whose events all come through SDL_PushEvent.
class EventWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        wait = std::make_unique<EventWait>();
    }
    void TearDown() override {
        wait.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    static SDL_Event event(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }
    // An event of `type` pushed from a thread of its own `after` a while.
    static std::thread pushLater(Uint32 type, std::chrono::milliseconds after) {
        return std::thread([type, after] {
            std::this_thread::sleep_for(after);
            SDL_Event e = event(type);
            SDL_PushEvent(&e);
        });
    }
    std::unique_ptr<EventWait> wait;
};

TEST_F(EventWaitTest, UnderADriverWithoutEventsOfItsOwnItSleepsItself) { EXPECT_TRUE(wait->sleepsItself()); }

// Were the sleep not woken, it would last the whole minute and come back empty.
TEST_F(EventWaitTest, AnEventPushedFromAnotherThreadEndsTheSleepAtOnce) {
    for (const Uint32 type : {Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_KEYDOWN}, Uint32{SDL_QUIT}}) {
        std::thread pusher = pushLater(type, 20ms);
        SDL_Event got{};
        const bool woke = wait->next(got, 60);
        pusher.join();
        ASSERT_TRUE(woke) << type;
        EXPECT_EQ(got.type, type);
    }
}

TEST_F(EventWaitTest, EventsAlreadyQueuedComeFirstInTheirOrderThenTheTimeRunsOut) {
    for (const Uint32 type : {Uint32{SDL_FINGERDOWN}, Uint32{SDL_FINGERUP}}) {
        SDL_Event e = event(type);
        SDL_PushEvent(&e);
    }
    std::vector<Uint32> got;
    SDL_Event e{};
    while (wait->next(e, 0.02))
        if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP) got.push_back(e.type);
    EXPECT_EQ(got, (std::vector<Uint32>{SDL_FINGERDOWN, SDL_FINGERUP}));
}

// As the host does: what came while it was busy is taken without sleeping, then it sleeps.
TEST_F(EventWaitTest, WhatCameWhileBusyIsPolledAndTheNextSleepStillWakesForTheNextPush) {
    pushLater(SDL_KEYDOWN, 0ms).join();
    SDL_Event got{};
    ASSERT_TRUE(wait->poll(got));
    EXPECT_EQ(got.type, Uint32{SDL_KEYDOWN});
    while (wait->poll(got)) {
    }
    std::thread later = pushLater(SDL_KEYUP, 20ms);
    const bool woke = wait->next(got, 60);
    later.join();
    ASSERT_TRUE(woke);
    EXPECT_EQ(got.type, Uint32{SDL_KEYUP});
}

}  // namespace
}  // namespace engine
