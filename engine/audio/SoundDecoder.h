#pragma once
// Effects are decoded whole, once, into the one format the mixer plays, so starting a note on
// a tap is only a copy and never waits on a decoder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

struct Pcm {
    static constexpr int rate = 48000;
    static constexpr int channels = 2;

    std::vector<std::int16_t> samples;  // interleaved left, right

    int frames() const { return static_cast<int>(samples.size() / channels); }
    double seconds() const { return static_cast<double>(frames()) / rate; }
};

// Any audio file FFmpeg reads (MP3, AAC in MP4/M4A, CAF, AIFF, WAV), as 48 kHz stereo S16.
// nullopt when the file is missing, is not audio, or holds no samples; the caller logs.
std::optional<Pcm> decodeSound(const std::filesystem::path& file);

}  // namespace engine
