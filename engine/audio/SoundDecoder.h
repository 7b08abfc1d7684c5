#pragma once
// Effects are decoded whole, once, into the one format the mixer plays, so starting a note on
// a tap is only a copy and never waits on a decoder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Pcm {
    static constexpr int rate = 48000;
    static constexpr int channels = 2;

    std::vector<std::int16_t> samples;  // interleaved left, right

    int frames() const { return static_cast<int>(samples.size() / channels); }
    double seconds() const { return static_cast<double>(frames()) / rate; }
};

// Bounds on what a content file may ask of the decoder.
constexpr int maxSoundSeconds = 300;
constexpr int minSoundRate = 4000, maxSoundRate = 384000;  // Hz
constexpr int maxSoundChannels = 8;

// An audio file of the kinds the content ships (MP3, CAF, AIFF, WAV, told apart by their
// bytes, whatever the file's name), read through libsndfile as 48 kHz stereo S16. nullopt
// when the file is missing, is not audio of those kinds, or holds no samples, and when it
// breaks a bound above: a sample rate outside them, more than maxSoundChannels, or more
// than maxSoundSeconds once decoded (decoding stops there). For a broken bound `problem`,
// when given, says which. The caller logs.
std::optional<Pcm> decodeSound(const std::filesystem::path& file, std::string* problem = nullptr);

}  // namespace engine
