#include "engine/audio/SoundDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/audio/SoundCache.h"
#include "engine/files/Resources.h"
#include "tests/engine/audio/SoundFolder.h"
#include "tests/support/MemoryCap.h"

namespace engine {
namespace {

using testing::SoundFolder;

// Frequency of one channel, from the time between its first and last rising crossing, so
// codec padding at either end does not count; the dead band keeps noise near zero out.
double frequency(const Pcm& pcm, int channel) {
    int rising = 0, first = -1, last = -1;
    // Set above 1000 and cleared only below -1000, so a wobble around zero cannot count one
    // crossing twice.
    bool high = false;
    for (int frame = 0; frame < pcm.frames(); ++frame) {
        const int s = pcm.samples[static_cast<std::size_t>(frame) * Pcm::channels + channel];
        if (!high && s > 1000) {
            high = true;
            ++rising;
            if (first < 0) first = frame;
            last = frame;
        } else if (high && s < -1000) {
            high = false;
        }
    }
    // N crossings enclose N - 1 periods. For 440 Hz, 132 crossings span about 14291 frames, and
    // 131 * 48000 / 14291 gives 440. With fewer than two crossings, last equals first, and the
    // early 0 avoids dividing by zero.
    return rising < 2 ? 0 : (rising - 1) * double(Pcm::rate) / (last - first);
}

// Loudest sample in the middle half, past the codecs' ringing at the tone's sudden start.
int peak(const Pcm& pcm, int channel) {
    int most = 0;
    // For 0.3 s, which is 14400 frames, this looks at frames 3600 to 10799. Samples are widened to
    // int before abs, so -32768 becomes 32768.
    for (int frame = pcm.frames() / 4; frame < pcm.frames() * 3 / 4; ++frame)
        most = std::max(most, std::abs(int(pcm.samples[static_cast<std::size_t>(frame) * Pcm::channels + channel])));
    return most;
}

struct Format {
    const char* label;
    const char* file;
    int channels;
    int rate;
    // Encoder arguments for ffmpeg, handed on to SoundFolder::tone.
    const char* codec;
};

// Every container and codec the content ships, at rates other than the mixer's, and under
// another file's name: the format is told by the bytes.
const Format formats[] = {
    {"mp3", "tone.mp3", 1, 44100, "-c:a libmp3lame -b:a 128k"},
    {"mp3_stereo_named_m4a", "tone.m4a", 2, 48000, "-c:a libmp3lame -b:a 128k -f mp3"},
    {"caf_pcm", "tone.caf", 1, 44100, "-c:a pcm_s16be"},
    {"caf_pcm_stereo", "tone.caf", 2, 22050, "-c:a pcm_s16le"},
    {"aiff", "tone.aif", 1, 44100, "-c:a pcm_s16be"},
    {"wav", "tone.wav", 1, 44100, "-c:a pcm_s16le"},
    {"wav_float_stereo", "tone.wav", 2, 96000, "-c:a pcm_f32le"},
};

void PrintTo(const Format& f, std::ostream* os) { *os << f.label; }

class DecodeFormat : public ::testing::TestWithParam<Format> {};

TEST_P(DecodeFormat, givesTheToneAt48kStereo) {
    const Format& f = GetParam();
    SoundFolder folder;
    // Stops here if the tone could not be encoded, so that a problem with the tool is not taken
    // for a decoding error.
    ASSERT_TRUE(folder.tone(f.file, f.channels, f.rate, f.codec));

    const auto pcm = decodeSound(folder / f.file);
    ASSERT_TRUE(pcm);
    ASSERT_GT(pcm->frames(), 0);
    EXPECT_EQ(pcm->samples.size(), static_cast<std::size_t>(pcm->frames()) * 2);
    EXPECT_NEAR(pcm->seconds(), 0.3, 0.03);
    // The pitch holds only if the rate was converted to 48 kHz (44.1 kHz played as 48 is 9% off).
    const double right = f.channels == 2 ? 880 : 440;
    // The 2% allowance is 431 to 449 Hz, while 44.1 kHz samples played at 48 kHz would give 479.
    // In stereo files the right side is an octave higher, so swapped or blended channels fail too.
    EXPECT_NEAR(frequency(*pcm, 0), 440, 440 * 0.02);
    EXPECT_NEAR(frequency(*pcm, 1), right, right * 0.02);
    // 0.125 full scale is 4096; a mono file plays at its full level on both sides.
    EXPECT_NEAR(peak(*pcm, 0), 4096, 400);
    // Mono spread at equal power would come out near 2896 on each side, outside the allowance.
    EXPECT_NEAR(peak(*pcm, 1), 4096, 400);
}

INSTANTIATE_TEST_SUITE_P(Formats, DecodeFormat, ::testing::ValuesIn(formats),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(DecodeSound, copiesMono48kSamplesExactlyToBothSides) {
    SoundFolder folder;
    // Already at 48 kHz, so no resampling may touch the values. Both ends of the 16-bit range are
    // included to catch clipping or scaling.
    const std::vector<std::int16_t> mono = {0, 1, -1, 1000, -1000, 32767, -32768, 12345};
    folder.wav("exact.wav", 48000, 1, mono);

    const auto pcm = decodeSound(folder / "exact.wav");
    ASSERT_TRUE(pcm);
    std::vector<std::int16_t> expected;
    for (std::int16_t s : mono) expected.insert(expected.end(), {s, s});
    EXPECT_EQ(pcm->samples, expected);
}

TEST(DecodeSound, keepsWhatDecodedFromAFileCutShort) {
    SoundFolder folder;
    ASSERT_TRUE(folder.tone("whole.mp3", 1, 44100, "-c:a libmp3lame -b:a 128k"));
    folder.truncated("whole.mp3", "half.mp3", std::filesystem::file_size(folder / "whole.mp3") / 2);
    folder.wav("half.wav", 44100, 1, testing::squareWave(44100, 0.15), 44100 * 3 / 10);

    // The WAV's 0.15 s plays whole; the MP3 also loses the frame it was cut in and the
    // one before, whose bits lean on it (26 ms each).
    for (const auto& [name, least] : {std::pair{"half.mp3", 0.09}, std::pair{"half.wav", 0.149}}) {
        const auto pcm = decodeSound(folder / name);
        ASSERT_TRUE(pcm) << name;
        EXPECT_GE(pcm->seconds(), least) << name;
        EXPECT_LE(pcm->seconds(), 0.16) << name;
    }
}

struct BadFile {
    const char* label;
    // Returns false if the input could not be produced. Without that, the absent file would also
    // decode to nothing and the test would pass without having tried its case.
    std::function<bool(const SoundFolder&)> make;  // writes "bad" into the folder (or not)
};

const BadFile badFiles[] = {
    {"missing", [](const SoundFolder&) { return true; }},
    {"empty", [](const SoundFolder& f) { f.bytes("bad", ""); return true; }},
    {"garbage",
     [](const SoundFolder& f) {
         std::string text;
         for (int i = 0; i < 200; ++i) text += "this is not a sound file\n";
         f.bytes("bad", text);
         return true;
     }},
    {"wav_header_without_data",
     [](const SoundFolder& f) {
         f.wav("bad", 44100, 1, {}, 44100);
         return true;
     }},
    {"aac_in_mp4", [](const SoundFolder& f) { return f.tone("bad", 1, 44100, "-c:a aac -f mp4"); }},
    {"mp3_cut_inside_its_first_frame",
     [](const SoundFolder& f) {
         if (!f.tone("whole.mp3", 1, 44100, "-c:a libmp3lame")) return false;
         f.truncated("whole.mp3", "bad", 100);
         return true;
     }},
    {"video_without_audio",
     [](const SoundFolder& f) {
         return f.ffmpeg("bad", "-f lavfi -i color=size=16x16:duration=0.1", "-c:v mpeg4 -f mp4");
     }},
};

void PrintTo(const BadFile& f, std::ostream* os) { *os << f.label; }

class DecodeBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(DecodeBadFile, givesNothing) {
    SoundFolder folder;
    ASSERT_TRUE(GetParam().make(folder));
    EXPECT_FALSE(decodeSound(folder / "bad"));
}

INSTANTIATE_TEST_SUITE_P(BadFiles, DecodeBadFile, ::testing::ValuesIn(badFiles),
                         [](const auto& info) { return std::string(info.param.label); });

// Files that break a bound are refused and logged with the reason, never decoded: a 400 KB
// WAV at 1 Hz once asked for 77 GB. They run capped, so a lost bound fails here and no more.
struct Breach {
    const char* label;
    std::function<void(const SoundFolder&)> make;  // writes "breach.wav"
    // Inserted into a regular expression, so it must not contain characters with a special meaning
    // there.
    const char* problem;
};

const Breach breaches[] = {
    {"one_hertz", [](const SoundFolder& f) { f.wav("breach.wav", 1, 1, std::vector<std::int16_t>(200000)); },
     "sample rate 1 Hz"},
    {"a_million_hertz",
     [](const SoundFolder& f) { f.wav("breach.wav", 1000000, 1, testing::squareWave(1000000, 0.1)); },
     "sample rate 1000000 Hz"},
    {"nine_channels", [](const SoundFolder& f) { f.wav("breach.wav", 48000, 9, std::vector<std::int16_t>(9 * 4800)); },
     "9 channels"},
    {"longer_than_five_minutes",
     [](const SoundFolder& f) { f.wav("breach.wav", 4000, 1, testing::squareWave(4000, 301)); },
     "longer than 300 s"},
};

void PrintTo(const Breach& b, std::ostream* os) { *os << b.label; }

class DecodeBreach : public ::testing::TestWithParam<Breach> {};

TEST_P(DecodeBreach, isMissingWithItsReasonLoggedOnce) {
    SoundFolder folder;
    GetParam().make(folder);
    files::setResourceRoot(folder.path());
    capInFreshProcess();
    // The child process exits with 0 only if both lookups return null. Its stderr must match from
    // start to end, so a second log line from the second lookup fails the test. The memory cap is
    // set inside the child and does not bind the tests that follow.
    EXPECT_EXIT(
        {
            capMemory();
            SoundCache cache;
            const bool missing = !cache.get("breach.wav");
            std::exit(missing && !cache.get("breach.wav") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        std::string("^error: cannot decode sound: breach.wav \\(") + GetParam().problem + "\\)\n$");
}

INSTANTIATE_TEST_SUITE_P(Bounds, DecodeBreach, ::testing::ValuesIn(breaches),
                         [](const auto& info) { return std::string(info.param.label); });

// The other side of the 300 s limit: 299 s must pass, which makes about 57 MB of samples. The low
// rate of 4000 Hz keeps the file itself small.
TEST(DecodeSound, fiveMinutesStillPlay) {
    SoundFolder folder;
    folder.wav("long.wav", 4000, 1, testing::squareWave(4000, 299));
    const auto pcm = decodeSound(folder / "long.wav");
    ASSERT_TRUE(pcm);
    EXPECT_NEAR(pcm->seconds(), 299, 0.1);
}

// Only the file named is read, as a container the content comes in: no protocol, playlist
// or other format reaches a decoder.
struct Outside {
    const char* label;
    // An empty result means the input could not be made, and the test stops on it.
    std::function<std::string(const SoundFolder&)> make;  // what to open
};

const Outside outsides[] = {
    {"concat_protocol",
     [](const SoundFolder& f) {
         f.wav("a.wav", 48000, 1, testing::squareWave(48000, 0.1));
         // Both parts name the same good file, so only the protocol can be the reason for a
         // refusal.
         return "concat:" + (f / "a.wav").string() + "|" + (f / "a.wav").string();
     }},
    {"subfile_protocol",
     [](const SoundFolder& f) {
         f.wav("a.wav", 48000, 1, testing::squareWave(48000, 0.1));
         return "subfile,,start,0,end,0,,:" + (f / "a.wav").string();
     }},
    {"flac",
     [](const SoundFolder& f) {
         // The encoding itself is sound, but this container is not among the accepted ones.
         return f.tone("tone.flac", 1, 44100, "-c:a flac") ? (f / "tone.flac").string() : std::string();
     }},
    {"playlist_naming_a_good_file",
     [](const SoundFolder& f) {
         f.wav("a.wav", 48000, 1, testing::squareWave(48000, 0.1));
         // The playlist names its neighbour a.wav, so following it would reach a playable sound.
         f.bytes("list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\na.wav\n#EXT-X-ENDLIST\n");
         return (f / "list.m3u8").string();
     }},
};

void PrintTo(const Outside& o, std::ostream* os) { *os << o.label; }

class DecodeOutside : public ::testing::TestWithParam<Outside> {};

TEST_P(DecodeOutside, givesNothing) {
    SoundFolder folder;
    const std::string target = GetParam().make(folder);
    ASSERT_FALSE(target.empty());
    EXPECT_FALSE(decodeSound(target));
    // The counter-check: opened by its plain path, the same a.wav decodes, so the refusal above
    // was not due to its content. The flac row writes no a.wav and skips this.
    if (std::filesystem::exists(folder / "a.wav")) { EXPECT_TRUE(decodeSound(folder / "a.wav")); }
}

INSTANTIATE_TEST_SUITE_P(Whitelists, DecodeOutside, ::testing::ValuesIn(outsides),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace engine
