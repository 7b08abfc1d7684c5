/*
 * Checks that a run of random numbers follows entirely from its seed, whether that comes from a
 * fixed override, a session seed or the clock. Each test picks the source, calls seedFromClock()
 * to apply it and then draws. The override is shared by the whole process, so a test that fixes
 * one clears it again at its end.
 */
#include "engine/system/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/system/Clock.h"

namespace {

namespace sys = engine::system;

std::vector<long> draw(int count) {
    std::vector<long> values;
    for (int i = 0; i < count; ++i) values.push_back(sys::nextRandom());
    return values;
}

TEST(Random, AFixedSeedRepeatsTheSequence) {
    sys::setSeedOverride(1234);
    sys::seedFromClock();
    const std::vector<long> first = draw(50);
    sys::seedFromClock();
    EXPECT_EQ(draw(50), first);

    sys::setSeedOverride(1235);
    sys::seedFromClock();
    EXPECT_NE(draw(50), first);
    sys::setSeedOverride(std::nullopt);

    // The bounds are those of lrand48(): from 0 up to but not including 2^31.
    for (long value : first) {
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 1L << 31);
    }
}

// A whole session follows from its first seed, and each visit to the menu still deals anew.
TEST(Random, ASessionSeedGoesOnToTheNextNumberAtEachSeeding) {
    sys::setSessionSeed(500);
    EXPECT_EQ(sys::sessionSeed(), 500);
    sys::seedFromClock();
    const std::vector<long> first = draw(5);
    sys::seedFromClock();
    const std::vector<long> second = draw(5);
    EXPECT_NE(first, second);
    // The second seeding uses 500 + 1, so seeding the C generator directly with 501 must give the
    // same five numbers. draw() picks that seed up because nextRandom() reads the same generator
    // state.
    srand48(501);
    EXPECT_EQ(second, draw(5));

    sys::setSessionSeed(500);
    sys::seedFromClock();
    EXPECT_EQ(draw(5), first) << "the same session again";
    sys::setSeedOverride(9);
    EXPECT_EQ(sys::sessionSeed(), std::nullopt) << "a fixed seed ends the session's";
    sys::setSeedOverride(std::nullopt);
}

TEST(Random, IsThePosixGenerator) {
    sys::setSeedOverride(99);
    sys::seedFromClock();
    const std::vector<long> ours = draw(10);
    srand48(99);
    std::vector<long> posix;
    for (int i = 0; i < 10; ++i) posix.push_back(lrand48());
    EXPECT_EQ(ours, posix);
    sys::setSeedOverride(std::nullopt);
}

TEST(Random, WithoutAnOverrideTheSeedIsTheTimeInMilliseconds) {
    sys::setSeedOverride(std::nullopt);
    const std::int64_t before = sys::millisecondsSinceEpoch();
    sys::seedFromClock();
    const long drawn = sys::nextRandom();
    const std::int64_t after = sys::millisecondsSinceEpoch();

    bool matched = false;
    // The seeding fell somewhere between the two clock readings, so each millisecond from before
    // to after is tried as the seed until one gives the drawn number.
    for (std::int64_t ms = before; ms <= after && !matched; ++ms) {
        srand48(static_cast<long>(ms));
        matched = lrand48() == drawn;
    }
    EXPECT_TRUE(matched);
}

}  // namespace
