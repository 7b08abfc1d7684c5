/*
 * Tests the SDL_mixer backend, which SdlAudio::open loads from a plugin, and the silent
 * HeadlessAudio it returns when the device or the plugin cannot be used. The fixture plays
 * generated square waves through SDL's dummy driver, and the tests ask SDL_mixer directly how many
 * voices play or are paused. The failure tests capture the log and expect exactly one line from
 * opening. The last test covers only the choice of the plugin's path, with empty files in a
 * temporary tree.
 */
#include "engine/audio/sdl/SdlAudio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/files/Resources.h"
#include "tests/engine/audio/LogLines.h"
#include "tests/engine/audio/SoundFolder.h"
#include "tests/support/TempFolder.h"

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
        // Must be set before open, which is when SDL picks its driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Lives until SetUp returns and keeps the lines logged while opening off stderr.
        LogLines quiet;
        audio = SdlAudio::open(STACCATO_AUDIO_PLUGIN);
        // Without a device, open returns another Audio instead of null, so the type tells whether
        // the mixer is really there. Skipping in SetUp also skips the test's body.
        if (!dynamic_cast<SdlAudio*>(audio.get())) GTEST_SKIP() << "SDL's dummy audio driver did not open";
    }

    SoundFolder folder;
    // Declared after the folder, so the audio closes before the folder is destroyed.
    std::unique_ptr<Audio> audio;
};

TEST_F(SdlAudioTest, mixesAt48kStereoAndOverlapsTwentyEffects) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The result counts how often the mixer has been opened, so 1 also rules out a second opening
    // left behind.
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    EXPECT_EQ(rate, 48000);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);
    // An argument of -1 changes nothing and returns the present number of voices.
    EXPECT_GE(Mix_AllocateChannels(-1), 16);

    audio->preload("long.wav");
    for (int i = 0; i < 20; ++i) audio->play("long.wav");
    EXPECT_EQ(Mix_Playing(-1), 20);
}

TEST_F(SdlAudioTest, aTapWithEveryVoiceBusyTakesTheOldestVoice) {
    const int voices = Mix_AllocateChannels(-1);
    for (int i = 0; i < voices; ++i) audio->play("long.wav");
    audio->play("other.wav");

    ASSERT_EQ(Mix_Playing(-1), voices);
    std::map<Mix_Chunk*, int> voicesPerChunk;
    // Plays of one file share a chunk, so the chunk's address tells which sound a voice has. If
    // each play loaded its own copy, the map would hold more than two entries.
    for (int i = 0; i < voices; ++i) ++voicesPerChunk[Mix_GetChunk(i)];
    ASSERT_EQ(voicesPerChunk.size(), 2u);
    // One voice has gone to other.wav and the remaining ones still hold long.wav.
    EXPECT_THAT(voicesPerChunk, ::testing::Contains(::testing::Pair(::testing::_, 1)));
}

TEST_F(SdlAudioTest, anEffectStartedWhilePausedWaitsForResume) {
    for (int i = 0; i < 3; ++i) audio->play("long.wav");
    audio->pauseAll();
    audio->play("other.wav");
    // SDL_mixer counts a paused voice as playing, so both counts are 4: the three from before the
    // pause and the one started during it.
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
    // The plugin is the usable one here; opening fails at the driver, which does not exist.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);

    LogLines log;
    auto audio = SdlAudio::open(STACCATO_AUDIO_PLUGIN);
    ASSERT_NE(dynamic_cast<HeadlessAudio*>(audio.get()), nullptr);
    EXPECT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
    // The silent backend must accept the same calls as the real one.
    audio->play("tap.wav");
    audio->pauseAll();
    audio->resumeAll();
}

// A plugin that cannot be used leaves the game silent, with one line that says what is wrong
// with which file.
struct UnusablePlugin {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // Gets an empty folder to build in and returns the path to hand to open. An empty path means
    // the case could not be set up.
    std::function<std::filesystem::path(const TempFolder&)> make;
    const char* says;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const UnusablePlugin& plugin, std::ostream* out) { *out << plugin.name; }

std::filesystem::path garbage(const TempFolder& folder) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(folder / "libstaccato-audio.so") << "not a shared object";
    return folder / "libstaccato-audio.so";
}

// A real shared object without the plugin's entry: SDL's own.
std::filesystem::path sdlLibrary(const TempFolder&) {
    Dl_info info{};
    // Looks up which loaded file holds the address of SDL_Init. If that fails, the name stays null
    // from the initialisation above and an empty path is returned.
    dladdr(reinterpret_cast<void*>(&SDL_Init), &info);
    return info.dli_fname ? info.dli_fname : "";
}

class SdlAudioWithoutPlugin : public ::testing::TestWithParam<UnusablePlugin> {};

// The cases fail at successive stages: the first two cannot be loaded at all, the third loads but
// lacks the entry, and the fourth has been built with another build of the game.
INSTANTIATE_TEST_SUITE_P(
    Plugins, SdlAudioWithoutPlugin,
    ::testing::Values(
        UnusablePlugin{"missing", [](const TempFolder& f) { return f / "libstaccato-audio.so"; },
                       "cannot load the audio plugin"},
        UnusablePlugin{"notAnObject", garbage, "cannot load the audio plugin"},
        UnusablePlugin{"anotherLibrary", sdlLibrary, "is not the game's audio plugin"},
        UnusablePlugin{"fromAnotherBuild", [](const TempFolder&) { return std::filesystem::path(STACCATO_STALE_AUDIO_PLUGIN); },
                       "is from another build of the game"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SdlAudioWithoutPlugin, playsSilentlyAndSaysWhyOnce) {
    SoundFolder sounds;
    files::setResourceRoot(sounds.path());
    sounds.wav("tap.wav", 44100, 1, squareWave(44100, 0.1));
    TempFolder folder;
    const std::filesystem::path plugin = GetParam().make(folder);
    ASSERT_FALSE(plugin.empty());

    LogLines log;
    auto audio = SdlAudio::open(plugin);
    ASSERT_NE(dynamic_cast<HeadlessAudio*>(audio.get()), nullptr);
    // Has to be an ASSERT, since the next checks read lines[0].
    ASSERT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
    EXPECT_THAT(log.lines[0], ::testing::HasSubstr(GetParam().says));
    EXPECT_THAT(log.lines[0], ::testing::HasSubstr(plugin.string()));
    audio->play("tap.wav");
    // Playing must not repeat the complaint.
    EXPECT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
}

// The build tree's program has the plugin beside it; the installed one, in bin/ or games/,
// finds it where the install puts it below its prefix.
TEST(SdlAudioPlugin, isFoundBesideTheProgramElseWhereTheInstallPutsIt) {
    const std::string file = std::filesystem::path(STACCATO_AUDIO_PLUGIN).filename();
    // The plugin directory has to be relative: joining an absolute path would discard the prefix.
    const std::filesystem::path installed = std::filesystem::path("prefix") / STACCATO_AUDIO_PLUGIN_DIR;
    TempFolder tree;
    for (const std::filesystem::path folder : {"build", "prefix/bin", "prefix/games", "bare/bin"})
        std::filesystem::create_directories(tree.path / folder);
    std::filesystem::create_directories(tree.path / installed);
    // Empty files are enough, because pluginFor only returns a path and does not load it.
    std::ofstream(tree / "build" / file) << "";
    std::ofstream(tree.path / installed / file) << "";

    EXPECT_EQ(SdlAudio::pluginFor(tree / "build"), tree / "build" / file);
    EXPECT_EQ(SdlAudio::pluginFor(tree / "prefix/bin"), tree.path / installed / file);
    EXPECT_EQ(SdlAudio::pluginFor(tree / "prefix/games"), tree.path / installed / file);
    // With no plugin in either place the path beside the program comes back, so there is still a
    // file name to report.
    EXPECT_EQ(SdlAudio::pluginFor(tree / "bare/bin"), tree / "bare/bin" / file);
}

}  // namespace
}  // namespace engine
