/*
 * Plays real effects through SDL_mixer and asks the mixer itself, through its global functions,
 * what its channels are doing. The fixture writes two sound files, selects the dummy driver and
 * opens the audio anew for each test. The last test does without the fixture, because it needs the
 * opening to fail and the silent backend to take over.
 */
#include "engine/audio/sdl/SdlAudio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <map>

#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/files/Resources.h"
#include "tests/engine/audio/LogLines.h"
#include "tests/engine/audio/SoundFolder.h"

namespace engine {
namespace {

using testing::LogLines;
using testing::SoundFolder;
using testing::squareWave;

// The mixer on SDL's dummy driver, which plays in real time into nothing. Effects last two
// seconds so none ends while a test looks at the voices.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        files::setResourceRoot(folder.path());
        folder.wav("long.wav", 44100, 1, squareWave(44100, 2.0));
        folder.wav("other.wav", 44100, 1, squareWave(44100, 2.0));
        // Must precede open(), since SDL reads the variable when its audio starts. The 1
        // overwrites a value left by an earlier test.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        LogLines quiet;
        audio = SdlAudio::open();
        // A failed opening gives a silent backend rather than null, so only the type tells whether
        // there is a mixer to test.
        if (!dynamic_cast<SdlAudio*>(audio.get())) GTEST_SKIP() << "SDL's dummy audio driver did not open";
    }

    SoundFolder folder;
    std::unique_ptr<Audio> audio;
};

TEST_F(SdlAudioTest, mixesAt48kStereoAndOverlapsTwentyEffects) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    EXPECT_EQ(rate, 48000);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);
    EXPECT_GE(Mix_AllocateChannels(-1), 16);

    audio->preload("long.wav");
    for (int i = 0; i < 20; ++i) audio->play("long.wav");
    EXPECT_EQ(Mix_Playing(-1), 20);
}

TEST_F(SdlAudioTest, aTapWithEveryVoiceBusyTakesTheOldestVoice) {
    // Passing -1 only asks for the number of channels and changes nothing.
    const int voices = Mix_AllocateChannels(-1);
    for (int i = 0; i < voices; ++i) audio->play("long.wav");
    audio->play("other.wav");

    ASSERT_EQ(Mix_Playing(-1), voices);
    std::map<Mix_Chunk*, int> voicesPerChunk;
    // Plays of one name share one chunk, so counting by chunk shows who holds the voices: with 32
    // voices, 31 on long.wav and 1 on other.wav.
    for (int i = 0; i < voices; ++i) ++voicesPerChunk[Mix_GetChunk(i)];
    ASSERT_EQ(voicesPerChunk.size(), 2u);
    EXPECT_THAT(voicesPerChunk, ::testing::Contains(::testing::Pair(::testing::_, 1)));
}

TEST_F(SdlAudioTest, anEffectStartedWhilePausedWaitsForResume) {
    for (int i = 0; i < 3; ++i) audio->play("long.wav");
    audio->pauseAll();
    audio->play("other.wav");
    // Mix_Playing counts paused channels too, so the three old effects and the new one make four
    // in both counts.
    EXPECT_EQ(Mix_Playing(-1), 4);
    EXPECT_EQ(Mix_Paused(-1), 4);

    audio->resumeAll();
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio->stopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(SdlAudioWithoutDevice, fallsBackToSilenceWithOneErrorLine) {
    SoundFolder folder;
    files::setResourceRoot(folder.path());
    folder.wav("tap.wav", 44100, 1, squareWave(44100, 0.1));
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);

    LogLines log;
    auto audio = SdlAudio::open();
    ASSERT_NE(dynamic_cast<HeadlessAudio*>(audio.get()), nullptr);
    // Counted before anything is played, so the line can only come from the opening.
    EXPECT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
    audio->play("tap.wav");
    audio->pauseAll();
    audio->resumeAll();
}

}  // namespace
}  // namespace engine
