/*
 * Checks that the silent backend lists the names it would have sounded, leaving out files that are
 * absent or cannot be decoded. Taking the list also empties it.
 */
#include "engine/audio/headless/HeadlessAudio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/files/Resources.h"
#include "tests/engine/audio/LogLines.h"
#include "tests/engine/audio/SoundFolder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::LogLines;
using testing::SoundFolder;
using testing::squareWave;

TEST(HeadlessAudio, recordsWhatSoundedInOrderAndTakingClears) {
    SoundFolder folder;
    files::setResourceRoot(folder.path());
    folder.wav("do.wav", 44100, 1, squareWave(44100, 0.1));
    folder.wav("re.wav", 44100, 1, squareWave(44100, 0.1));
    folder.bytes("cracked.mp3", std::string(2048, '\x55'));
    LogLines quiet;  // the two bad names are expected to complain

    HeadlessAudio audio;
    // Preloading is not playing: re.wav must not head the list.
    audio.preload("re.wav");
    audio.play("do.wav");
    audio.play("absent.mp3");
    audio.play("re.wav");
    audio.play("cracked.mp3");
    audio.play("do.wav");
    audio.pauseAll();
    // A play during the pause still counts, which gives the fourth entry.
    audio.play("re.wav");
    audio.resumeAll();

    EXPECT_THAT(audio.takePlayed(), ElementsAre("do.wav", "re.wav", "do.wav", "re.wav"));
    EXPECT_THAT(audio.takePlayed(), IsEmpty());
    // Recording must go on after the list has been taken.
    audio.play("re.wav");
    EXPECT_THAT(audio.takePlayed(), ElementsAre("re.wav"));
}

}  // namespace
}  // namespace engine
