/*
 * Checks the clock functions by taking a reference reading before and after each call and
 * requiring the result to lie between them, so no fixed tolerance is needed.
 */
#include "engine/system/Clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

namespace sys = engine::system;

std::int64_t systemMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST(Clock, AgreesWithTheSystemClock) {
    const std::int64_t before = systemMilliseconds();
    const std::int64_t ms = sys::millisecondsSinceEpoch();
    const std::int64_t us = sys::microsecondsSinceEpoch();
    const std::int64_t after = systemMilliseconds();
    EXPECT_GE(ms, before);
    EXPECT_LE(ms, after);
    // Whole division drops the part below a millisecond, as the reference does: 5999 microseconds
    // give 5, still not below a before of 5.
    EXPECT_GE(us / 1000, before);
    EXPECT_LE(us / 1000, after);
}

TEST(Clock, MicrosecondsOfDayCountFromLocalMidnight) {
    const std::tm before = sys::localTimeNow();
    const std::int64_t us = sys::microsecondsOfDay();
    const std::tm after = sys::localTimeNow();
    EXPECT_GE(us, 0);
    EXPECT_LT(us, 86'401'000'000LL);  // a leap second may add one
    // Seconds since local midnight: 13:02:05 gives 46925.
    const std::int64_t secondsBefore = before.tm_hour * 3600 + before.tm_min * 60 + before.tm_sec;
    const std::int64_t secondsAfter = after.tm_hour * 3600 + after.tm_min * 60 + after.tm_sec;
    // Across midnight the later reading is the smaller one and bounds nothing, so only the range
    // checks above count.
    if (secondsAfter >= secondsBefore) {  // not across midnight
        EXPECT_GE(us / 1'000'000, secondsBefore);
        EXPECT_LE(us / 1'000'000, secondsAfter);
    }
}

}  // namespace
