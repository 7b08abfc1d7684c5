/*
 * Checks that a sound cache decodes a name once and keeps the outcome, good or bad. Tests point
 * the resource root at a temporary folder, write files there and compare the pointers get()
 * returns: the same pointer means the same kept sound, and null means failure. Where failures are
 * expected, a LogLines collects the messages, so that a second attempt would show up as a second
 * line.
 */
#include "engine/audio/SoundCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/Resources.h"
#include "tests/engine/audio/LogLines.h"
#include "tests/engine/audio/SoundFolder.h"

namespace engine {
namespace {

using testing::LogLines;
using testing::SoundFolder;
using testing::squareWave;

TEST(SoundCache, decodesANameOnceAndKeepsIt) {
    SoundFolder folder;
    files::setResourceRoot(folder.path());
    folder.wav("kept.wav", 44100, 1, squareWave(44100, 0.2));

    SoundCache cache;
    const Pcm* first = cache.get("kept.wav");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->seconds(), 0.2, 0.001);
    // With the file gone, only a kept copy can answer.
    std::filesystem::remove(folder / "kept.wav");
    EXPECT_EQ(cache.get("kept.wav"), first);
}

TEST(SoundCache, prefetchedNamesDecodeInTheBackgroundToTheSameSounds) {
    SoundFolder folder;
    files::setResourceRoot(folder.path());
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        names.push_back("note" + std::to_string(i) + ".wav");
        // Lengths run from 0.05 s to 0.6 s, all different, so a sound stored under the wrong name
        // would be noticed.
        folder.wav(names.back(), 48000, 1, squareWave(48000, 0.05 * (i + 1)));
    }
    folder.bytes("broken.wav", std::string(4096, 'x'));

    // Declared before the cache so that it is destroyed after it, and the sink is still there
    // while the cache shuts down.
    LogLines log;
    SoundCache cache;
    for (const auto& n : names) cache.prefetch(n);
    cache.prefetch("broken.wav");
    cache.prefetch("missing.wav");
    cache.prefetch(names[0]);  // twice: still one decode
    for (int i = 0; i < 12; ++i) {
        // Asked right after the prefetch, so get() must return a finished sound even if the
        // background has not reached that name yet.
        const Pcm* pcm = cache.get(names[i]);
        ASSERT_NE(pcm, nullptr) << names[i];
        EXPECT_NEAR(pcm->seconds(), 0.05 * (i + 1), 0.001) << names[i];
        EXPECT_EQ(cache.get(names[i]), pcm);
    }
    EXPECT_EQ(cache.get("broken.wav"), nullptr);
    EXPECT_EQ(cache.get("missing.wav"), nullptr);
    // Prefetch and get together must report a bad name once.
    EXPECT_EQ(log.mentioning("broken.wav"), 1);
    EXPECT_EQ(log.mentioning("missing.wav"), 1);
}

struct Failure {
    const char* label;
    const char* name;
    // False leaves the file absent, so the two rows fail at different stages: finding and
    // decoding.
    bool writeGarbage;
};

const Failure failures[] = {
    {"missing", "never_there.mp3", false},
    {"undecodable", "not_a_sound.mp3", true},
};

// GoogleTest finds this by argument type and prints the label instead of the raw bytes of the
// struct.
void PrintTo(const Failure& f, std::ostream* os) { *os << f.label; }

class SoundCacheFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(SoundCacheFailure, isLoggedOnceAndNotRetried) {
    const Failure& f = GetParam();
    SoundFolder folder;
    files::setResourceRoot(folder.path());
    if (f.writeGarbage) folder.bytes(f.name, std::string(4096, 'x'));

    LogLines log;
    SoundCache cache;
    EXPECT_EQ(cache.get(f.name), nullptr);
    EXPECT_EQ(cache.get(f.name), nullptr);
    EXPECT_EQ(log.mentioning(f.name), 1) << ::testing::PrintToString(log.lines);

    // A good file appearing later is not looked at: a failed name costs nothing again.
    folder.wav(f.name, 44100, 1, squareWave(44100, 0.1));
    EXPECT_EQ(cache.get(f.name), nullptr);
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Failures, SoundCacheFailure, ::testing::ValuesIn(failures),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace engine
